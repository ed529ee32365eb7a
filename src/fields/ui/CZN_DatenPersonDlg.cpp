/*
 * Shows one person's data in a modal dialog and copies it back when the user accepts. Execute runs
 * the path: Fill copies the person into the fields, exec() waits for the user, and Store copies
 * the fields back after acceptance. In between, the fields hold the only edited copy, so the
 * person keeps its old values while the dialog is open. The company's main numbers and mail domain
 * are shown for orientation and never written. Small helpers build the value labels, the address
 * row and the postcode field.
 */
#include "CZN_DatenPersonDlg.h"

#include "CZN_Daten.h"
#include "DzvCtrl.h"
#include "HelpKey.h"
#include "InfoLabel.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t HelpPerson = 15;
constexpr int PLZStellen = 5;

} // namespace

// Align carries the horizontal part only, since vertical centring is added here. Parent owns the
// label.
TInfoLabel *InfoLabel(const char *Name, QWidget *Parent, Qt::Alignment Align)
{
    auto *label = new TInfoLabel(Parent);
    label->setObjectName(QLatin1String(Name));
    label->setAlignment(Align | Qt::AlignVCenter);
    label->setMinimumWidth(120);
    label->setFixedHeight(22);
    return label;
}


// "firma.de" becomes "@firma.de", "@firma.de" stays as it is, and an empty domain gives a lone
// "@".
QString MailDomainAnzeige(const QString &Domain)
{
    return Domain.startsWith(u'@') ? Domain : QLatin1Char('@') + Domain;
}

// Adding the three fields to the row's layout makes them children of the row, whatever parent they
// were created with. The row itself belongs to Parent until a layout moves it.
QWidget *LandPlzOrtRow(QWidget *Parent, QLineEdit *Land, TPLZEdit *PLZ, QLineEdit *Ort)
{
    auto *row = new QWidget(Parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    Land->setMaximumWidth(40);
    PLZ->setMaximumWidth(60);
    layout->addWidget(Land);
    layout->addWidget(PLZ);
    // The stretch factor gives the spare width to the town, as the other two fields are capped.
    layout->addWidget(Ort, 1);
    return row;
}

TPLZEdit::TPLZEdit(QWidget *Parent) : TNumEdit(Parent)
{
    // Blank is a valid postcode, and the range 0 to 99999 matches the limit of five digits. The
    // field starts blank, so that an address without a postcode does not show a number.
    SetBlankAllowed(true);
    SetMinValue(0);
    SetMaxValue(99999);
    SetMaxLength(PLZStellen);
    setText(QString());
}

// Takes just the digits from the clipboard: "D-01067 Dresden" pastes as "01067". With "12" in the
// field and the cursor behind it, pasting "34567" can give no more than "12345".
void TPLZEdit::DoPaste()
{
    QString digits;
    // QChar::isDigit() also accepts decimal digits of other scripts, so the check against 128
    // keeps the postcode to 0 to 9.
    for (const QChar c : QApplication::clipboard()->text())
        if (c.unicode() < 128 && c.isDigit())
            digits += c;
    insert(digits);
    // Cuts after inserting, because the limit concerns the whole text and not the pasted part
    // alone. The leftmost digits stay.
    if (text().size() > PLZStellen)
        setText(text().left(PLZStellen));
}

// Builds the two groups row by row. The fields start as children of the dialog and move into their
// group box when a grid takes them in.
TDlgDatenPerson::TDlgDatenPerson(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgDatenPerson"));
    setWindowTitle(QStringLiteral("Datenquelle: Personen ändern / eingeben ..."));

    auto *gbPerson = new TZovGroupBox(QStringLiteral("Person (geschäftlich):"), this);
    auto *grid = new QGridLayout(gbPerson);
    int row = 0;
    // Puts a caption in column 0 and advances the shared row counter. A single widget spans
    // columns 1 and 2, while a pair takes one column each, so both kinds of row end at the same
    // edge.
    auto addRow = [&](QGridLayout *g, const QString &Caption, QWidget *First, QWidget *Second = nullptr) {
        g->addWidget(new QLabel(Caption, g->parentWidget()), row, 0);
        if (Second) {
            g->addWidget(First, row, 1);
            g->addWidget(Second, row, 2);
        } else {
            g->addWidget(First, row, 1, 1, 2);
        }
        ++row;
    };
    EdtTitel = AddEdit("EdtTitel");
    EdtVorname = AddEdit("EdtVorname");
    EdtNachname = AddEdit("EdtNachname");
    EdtPosition = AddEdit("EdtPosition");
    EdtBereich = AddEdit("EdtBereich");
    EdtAbteilung = AddEdit("EdtAbteilung");
    EdtPersTel = AddEdit("EdtPersTel");
    EdtPersFax = AddEdit("EdtPersFax");
    EdtPersEMail = AddEdit("EdtPersEMail");
    EdtHandy = AddEdit("EdtHandy");
    EdtXing = AddEdit("EdtXing");
    EdtTwitter = AddEdit("EdtTwitter");
    EdtICQ = AddEdit("EdtICQ");
    // The main numbers end where the extension begins; the mail domain follows the name.
    TxtStammTel = InfoLabel("TxtStammTel", gbPerson, Qt::AlignRight);
    // Right-aligned text in column 1 ends directly before the extension field in column 2, so
    // number and extension read as one.
    TxtStammFax = InfoLabel("TxtStammFax", gbPerson, Qt::AlignRight);
    TxtStammMail = InfoLabel("TxtStammMail", gbPerson, Qt::AlignLeft);
    addRow(grid, QStringLiteral("Titel:"), EdtTitel);
    addRow(grid, QStringLiteral("Vorname:"), EdtVorname);
    addRow(grid, QStringLiteral("Nachname:"), EdtNachname);
    addRow(grid, QStringLiteral("Position:"), EdtPosition);
    addRow(grid, QStringLiteral("Bereich:"), EdtBereich);
    addRow(grid, QStringLiteral("Abteilung:"), EdtAbteilung);
    addRow(grid, QStringLiteral("Tel. (Druchwahl):"), TxtStammTel, EdtPersTel);
    addRow(grid, QStringLiteral("Fax (Durchwahl):"), TxtStammFax, EdtPersFax);
    // The order is reversed here compared with the telephone rows: the name is typed first and the
    // domain label follows it.
    addRow(grid, QStringLiteral("E-Mail:"), EdtPersEMail, TxtStammMail);
    addRow(grid, QStringLiteral("Handy:"), EdtHandy);
    addRow(grid, QStringLiteral("XING-Profil:"), EdtXing);
    addRow(grid, QStringLiteral("Twitter-Adresse:"), EdtTwitter);
    addRow(grid, QStringLiteral("ICQ-Nummer:"), EdtICQ);

    auto *gbPrivat = new TZovGroupBox(QStringLiteral("Private Adresse:"), this);
    auto *privat = new QGridLayout(gbPrivat);
    // addRow captured row by reference, so it must go back to 0 before the second grid is filled;
    // otherwise the private address would begin at row 13.
    row = 0;
    EdtPrivStrasse = AddEdit("EdtPrivStrasse");
    EdtPrivLand = AddEdit("EdtPrivLand");
    NEPrivPLZ = new TPLZEdit(this);
    NEPrivPLZ->setObjectName(QStringLiteral("NEPrivPLZ"));
    EdtPrivOrt = AddEdit("EdtPrivOrt");
    EdtPrivTel = AddEdit("EdtPrivTel");
    EdtPrivFax = AddEdit("EdtPrivFax");
    EdtPrivHandy = AddEdit("EdtPrivHandy");
    EdtPrivMail = AddEdit("EdtPrivMail");
    QWidget *ort = LandPlzOrtRow(gbPrivat, EdtPrivLand, NEPrivPLZ, EdtPrivOrt);
    addRow(privat, QStringLiteral("Straße:"), EdtPrivStrasse);
    addRow(privat, QStringLiteral("Land-PLZ Ort:"), ort);
    addRow(privat, QStringLiteral("Telefon:"), EdtPrivTel);
    addRow(privat, QStringLiteral("Fax:"), EdtPrivFax);
    addRow(privat, QStringLiteral("Handy:"), EdtPrivHandy);
    addRow(privat, QStringLiteral("E-Mail:"), EdtPrivMail);

    BtnUebernehmen = new QPushButton(QStringLiteral("&Übernehmen"), this);
    BtnUebernehmen->setObjectName(QStringLiteral("BtnUebernehmen"));
    // Return in an entry field presses this button and so accepts the dialog.
    BtnUebernehmen->setDefault(true);
    BtnVerwerfen = new QPushButton(QStringLiteral("&Verwerfen"), this);
    BtnVerwerfen->setObjectName(QStringLiteral("BtnVerwerfen"));
    BtnHilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnUebernehmen);
    buttons->addWidget(BtnVerwerfen);
    buttons->addWidget(BtnHilfe);

    auto *main = new QVBoxLayout(this);
    main->addWidget(gbPerson);
    main->addWidget(gbPrivat);
    main->addLayout(buttons);

    // Both buttons merely end exec() with their result. The person is written by Execute, not by a
    // slot.
    connect(BtnUebernehmen, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVerwerfen, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHilfe, &QPushButton::clicked, this, [] { AppHelpContext(HelpPerson); });
    // The help key opens the same topic as the help button.
    InstallHelpKey(this, HelpPerson);
}

QLineEdit *TDlgDatenPerson::AddEdit(const char *Name)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(Name));
    return edit;
}

// The null check has to come first, because Fill and Store dereference the person unchecked. A
// false answer means that the person was left untouched, be it missing or the dialog rejected.
bool TDlgDatenPerson::Execute(const TFirmenInfo *FirmenInfo, TPersonInfo *PersonInfo, QWidget *Parent)
{
    if (!PersonInfo)
        return false;
    TDlgDatenPerson dlg(Parent);
    dlg.Fill(FirmenInfo, PersonInfo);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.Store(PersonInfo);
    return true;
}

// Fill and Store are mirror images: a new field needs a line in both, or it is shown and not
// saved, or saved without having been loaded. PersonInfo must not be null, while FirmenInfo may
// be.
void TDlgDatenPerson::Fill(const TFirmenInfo *FirmenInfo, const TPersonInfo *PersonInfo)
{
    const TPersonInfo &p = *PersonInfo;
    EdtTitel->setText(p.piTitel);
    EdtVorname->setText(p.piVorname);
    EdtNachname->setText(p.piNachname);
    EdtPosition->setText(p.piPosition);
    EdtBereich->setText(p.piBereich);
    EdtAbteilung->setText(p.piAbteilung);
    EdtPersTel->setText(p.piDurchwahl);
    EdtPersFax->setText(p.piFaxNummer);
    EdtPersEMail->setText(p.piMail);
    EdtHandy->setText(p.piHandy);
    EdtXing->setText(p.piXing);
    EdtTwitter->setText(p.piTwitter);
    EdtICQ->setText(p.piICQ);
    EdtPrivStrasse->setText(p.piPrivStrasse);
    EdtPrivLand->setText(p.piPrivLand);
    // The postcode travels as text in both directions, so "01067" keeps its leading zero.
    NEPrivPLZ->setText(p.piPrivPLZ);
    EdtPrivOrt->setText(p.piPrivOrt);
    EdtPrivTel->setText(p.piPrivTel);
    EdtPrivFax->setText(p.piPrivFax);
    EdtPrivHandy->setText(p.piPrivHandy);
    EdtPrivMail->setText(p.piPrivMail);
    TxtStammTel->setText(FirmenInfo ? FirmenInfo->fiStammTel : QString());
    TxtStammFax->setText(FirmenInfo ? FirmenInfo->fiStammFax : QString());
    // Without a company the two numbers stay blank, but this label still shows "@".
    TxtStammMail->setText(MailDomainAnzeige(FirmenInfo ? FirmenInfo->fiStammMail : QString()));
}

// Writes every entry, changed or not, and takes the texts as typed, without trimming or checking
// them.
void TDlgDatenPerson::Store(TPersonInfo *PersonInfo) const
{
    TPersonInfo &p = *PersonInfo;
    p.piTitel = EdtTitel->text();
    p.piVorname = EdtVorname->text();
    p.piNachname = EdtNachname->text();
    p.piPosition = EdtPosition->text();
    p.piBereich = EdtBereich->text();
    p.piAbteilung = EdtAbteilung->text();
    p.piDurchwahl = EdtPersTel->text();
    p.piFaxNummer = EdtPersFax->text();
    p.piMail = EdtPersEMail->text();
    p.piHandy = EdtHandy->text();
    p.piXing = EdtXing->text();
    p.piTwitter = EdtTwitter->text();
    p.piICQ = EdtICQ->text();
    p.piPrivStrasse = EdtPrivStrasse->text();
    p.piPrivLand = EdtPrivLand->text();
    p.piPrivPLZ = NEPrivPLZ->text();
    p.piPrivOrt = EdtPrivOrt->text();
    p.piPrivTel = EdtPrivTel->text();
    p.piPrivFax = EdtPrivFax->text();
    p.piPrivHandy = EdtPrivHandy->text();
    p.piPrivMail = EdtPrivMail->text();
}
