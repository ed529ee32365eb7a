// Feeds every file of a corpus directory to one fuzz target, once: a crash the fuzzer once found
// stays fixed. Usage: fuzz_replay TARGET DIRECTORY

#include "FuzzTarget.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Registration runs from static initialisers of other source files, so the map is made on first
// use rather than in an order nobody controls.
std::map<std::string, TFuzzEntry> &Targets()
{
    static std::map<std::string, TFuzzEntry> targets;
    return targets;
}

} // namespace

bool RegisterFuzzTarget(const char *Name, TFuzzEntry Entry)
{
    Targets()[Name] = Entry;
    // The result only initialises the macro's static bool, which is what makes the call happen
    // before main.
    return true;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TARGET DIRECTORY\n", argv[0]);
        return 2;
    }
    const auto target = Targets().find(argv[1]);
    if (target == Targets().end()) {
        std::fprintf(stderr, "no fuzz target %s\n", argv[1]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    // An empty listing is an error, so a mistyped directory cannot pass as a successful replay.
    if (names.isEmpty()) {
        std::fprintf(stderr, "no corpus in %s\n", argv[2]);
        return 2;
    }
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        // Printed before the run, so after a crash the last name shown is the input that caused
        // it.
        std::fprintf(stderr, "%s\n", qPrintable(name));
        // The target's result is not looked at: a failure shows as an abort or an escaping
        // exception.
        target->second(reinterpret_cast<const uint8_t *>(bytes.constData()),
                       static_cast<size_t>(bytes.size()));
    }
    EndFuzzSession();
    return 0;
}
