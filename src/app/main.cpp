#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zovan's Visitenkarten"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zovan's Visitenkarten"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
