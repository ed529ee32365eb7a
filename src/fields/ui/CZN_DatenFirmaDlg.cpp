/*
 * Lets the user edit a company's data and its list of persons in a modal dialog. Execute fills the
 * controls, runs the dialog and, once accepted, stores the fields and saves the data source. The
 * two kinds of data are handled differently: company fields stay in the controls until acceptance,
 * while changes to persons go straight into the company's list. Fill therefore keeps a copy of
 * each person in FStand, and removed ones wait in FEntfernt, so that Restore can bring back the
 * opening state when the user discards.
 */
#include "CZN_DatenFirmaDlg.h"

#include "CZN_Daten.h"
#include "CZN_DatenPersonDlg.h"
#include "DzvCtrl.h"
#include "Exceptions.h"
#include "ExtDlg.h"
#include "HelpKey.h"
#include "InfoLabel.h"
#include "ZovPanel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The help button and the help key both open this topic.
constexpr int32_t HelpFirma = 13;

// Asks a yes/no question and returns true for yes alone, so any other way of closing the dialog
// counts as no. Args fill the %s places in Info in their order.
bool Ask(QWidget *Owner, const QString &Title, const QStringList &Info, const QStringList &Args = {})
{
    TExtDialog dlg(Owner);
    dlg.SetDialogType(mtConfirmation);
    dlg.SetTitle(Title);
    dlg.SetInfo(Info);
    dlg.SetBtnSystem({mbYes, mbNo});
    dlg.SetBtnDefault(1);
    TFormatArgs args;
    for (const QString &a : Args)
        args.push_back(a);
    return (Args.isEmpty() ? dlg.Execute() : dlg.ExecuteParams(args)) == mrYes;
}

void ShowError(QWidget *Owner, const QString &Message)
{
    TExtDialog dlg(Owner);
    dlg.SetDialogType(mtError);
    dlg.SetTitle(QStringLiteral("Fehler"));
    dlg.SetInfo(Message);
    dlg.Execute();
}

} // namespace

// Builds the controls only. No company is attached yet, so Fill must run before the dialog is
// shown: IsChanged and the person buttons rely on FFirmenInfo.
TDlgDatenFirma::TDlgDatenFirma(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgDatenFirma"));
    setWindowTitle(QStringLiteral("Datenquelle: Firma ändern/eingeben ..."));
    BuildControls();
}

// Destroying the dialog also frees the removed persons still waiting in FEntfernt. This needs the
// full TPersonInfo type, which is known here.
TDlgDatenFirma::~TDlgDatenFirma() = default;

QLineEdit *TDlgDatenFirma::AddEdit(const char *Name)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(Name));
    return edit;
}

void TDlgDatenFirma::BuildControls()
{
    int row = 0;
    // Adds a caption and one or two widgets as the next grid row. A single widget spans both
    // columns, so its edges line up with rows that hold two. The counter row is shared by
    // reference and must be set back to 0 for each new grid.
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

    auto *gbAdresse = new TZovGroupBox(QStringLiteral("Adresse:"), this);
    auto *adresse = new QGridLayout(gbAdresse);
    EdtName = AddEdit("EdtName");
    EdtZusatz = AddEdit("EdtZusatz");
    EdtStrasse = AddEdit("EdtStrasse");
    EdtPostfach = AddEdit("EdtPostfach");
    EdtLand = AddEdit("EdtLand");
    NEPLZ = new TPLZEdit(this);
    NEPLZ->setObjectName(QStringLiteral("NEPLZ"));
    EdtOrt = AddEdit("EdtOrt");
    // Country, postcode and town are combined into one widget, so they take a single grid row.
    QWidget *ort = LandPlzOrtRow(gbAdresse, EdtLand, NEPLZ, EdtOrt);
    addRow(adresse, QStringLiteral("Name:"), EdtName);
    addRow(adresse, QStringLiteral("Zusatz:"), EdtZusatz);
    addRow(adresse, QStringLiteral("Straße:"), EdtStrasse);
    addRow(adresse, QStringLiteral("Postfach:"), EdtPostfach);
    addRow(adresse, QStringLiteral("Land-PLZ Ort:"), ort);

    auto *gbWeitere = new TZovGroupBox(QStringLiteral("Weitere Angabe:"), this);
    auto *weitere = new QGridLayout(gbWeitere);
    row = 0;
    EdtStammTel = AddEdit("EdtStammTel");
    EdtZentraleTel = AddEdit("EdtZentraleTel");
    EdtStammFax = AddEdit("EdtStammFax");
    EdtZentraleFax = AddEdit("EdtZentraleFax");
    EdtStammMail = AddEdit("EdtStammMail");
    EdtZentraleMail = AddEdit("EdtZentraleMail");
    EdtInternetAdr = AddEdit("EdtInternetAdr");
    EdtFacebook = AddEdit("EdtFacebook");
    EdtGoogle = AddEdit("EdtGoogle");
    EdtXing = AddEdit("EdtXing");
    // The main numbers end where the extension begins; the mail domain follows the name.
    TxtStammTel = InfoLabel("TxtStammTel", gbWeitere, Qt::AlignRight);
    TxtStammFax = InfoLabel("TxtStammFax", gbWeitere, Qt::AlignRight);
    TxtStammMail = InfoLabel("TxtStammMail", gbWeitere, Qt::AlignLeft);
    addRow(weitere, QStringLiteral("Telefon (Hauptnr.):"), EdtStammTel);
    addRow(weitere, QStringLiteral("Telefon (Zentrale):"), TxtStammTel, EdtZentraleTel);
    addRow(weitere, QStringLiteral("Fax (Hauptnummer):"), EdtStammFax);
    addRow(weitere, QStringLiteral("Fax (Zentrale):"), TxtStammFax, EdtZentraleFax);
    addRow(weitere, QStringLiteral("Mail-Domain: "), EdtStammMail);
    addRow(weitere, QStringLiteral("E-Mail (Zentrale):"), EdtZentraleMail, TxtStammMail);
    addRow(weitere, QStringLiteral("Firmen-WebSite:"), EdtInternetAdr);
    addRow(weitere, QStringLiteral("Facebook-Seite:"), EdtFacebook);
    addRow(weitere, QStringLiteral("Google+-Seite:"), EdtGoogle);
    addRow(weitere, QStringLiteral("XING-Firmenseite:"), EdtXing);

    auto *gbPersonen = new TZovGroupBox(QStringLiteral("Personen:"), this);
    auto *personen = new QVBoxLayout(gbPersonen);
    LBPersonen = new QListWidget(gbPersonen);
    LBPersonen->setObjectName(QStringLiteral("LBPersonen"));
    BtnPersNeu = new QPushButton(QStringLiteral("&Neu"), gbPersonen);
    BtnPersNeu->setObjectName(QStringLiteral("BtnPersNeu"));
    BtnPersEdit = new QPushButton(QStringLiteral("&Bearbeiten"), gbPersonen);
    BtnPersEdit->setObjectName(QStringLiteral("BtnPersEdit"));
    BtnPersDel = new QPushButton(QStringLiteral("&Entfernen"), gbPersonen);
    BtnPersDel->setObjectName(QStringLiteral("BtnPersDel"));
    auto *persButtons = new QHBoxLayout;
    persButtons->addWidget(BtnPersNeu);
    persButtons->addWidget(BtnPersEdit);
    persButtons->addWidget(BtnPersDel);
    personen->addWidget(LBPersonen, 1);
    personen->addLayout(persButtons);

    BtnUebernehmen = new QPushButton(QStringLiteral("&Übernehmen"), this);
    BtnUebernehmen->setObjectName(QStringLiteral("BtnUebernehmen"));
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

    auto *links = new QVBoxLayout;
    links->addWidget(gbAdresse);
    links->addWidget(gbWeitere);
    auto *spalten = new QHBoxLayout;
    spalten->addLayout(links, 3);
    spalten->addWidget(gbPersonen, 2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(spalten);
    main->addLayout(buttons);

    // The two fields are watched for losing the focus, which eventFilter turns into suggestions
    // for other fields.
    EdtStammTel->installEventFilter(this);
    EdtStammMail->installEventFilter(this);
    // The labels repeat the main numbers and the domain while they are typed, so the complete
    // number or address of the head office can be read in one row.
    connect(EdtStammTel, &QLineEdit::textChanged, TxtStammTel, &QLabel::setText);
    connect(EdtStammFax, &QLineEdit::textChanged, TxtStammFax, &QLabel::setText);
    connect(EdtStammMail, &QLineEdit::textChanged, this,
            [this](const QString &Text) { TxtStammMail->setText(MailDomainAnzeige(Text)); });
    // Both signals are needed: a click on the row that is already current, such as the one preset
    // by Fill, sends no currentRowChanged, and moving with the keys sends no itemClicked.
    connect(LBPersonen, &QListWidget::itemClicked, this, [this] { LBPersonenClick(); });
    connect(LBPersonen, &QListWidget::currentRowChanged, this, [this] { LBPersonenClick(); });
    connect(LBPersonen, &QListWidget::itemDoubleClicked, this, [this] { BtnPersEditClick(); });
    connect(BtnPersNeu, &QPushButton::clicked, this, [this] { BtnPersNeuClick(); });
    connect(BtnPersEdit, &QPushButton::clicked, this, [this] { BtnPersEditClick(); });
    connect(BtnPersDel, &QPushButton::clicked, this, [this] { BtnPersDelClick(); });
    connect(BtnUebernehmen, &QPushButton::clicked, this, &QDialog::accept);
    // Discarding takes the same way as the overridden reject(), so the button, the Escape key and
    // closing the window all ask the same question.
    connect(BtnVerwerfen, &QPushButton::clicked, this, [this] { Verwerfen(); });
    connect(BtnHilfe, &QPushButton::clicked, this, [] { AppHelpContext(HelpFirma); });
    InstallHelpKey(this, HelpFirma);
}

// Returns true if the user accepts, even when saving fails. PersonInfo names the person to
// preselect and, after acceptance, receives the one selected last, which may be null; on
// discarding it keeps its value.
bool TDlgDatenFirma::Execute(TFirmenInfo *FirmenInfo, TPersonInfo *&PersonInfo, QWidget *Parent)
{
    if (!FirmenInfo)
        return false;
    TDlgDatenFirma dlg(Parent);
    dlg.Fill(FirmenInfo, PersonInfo);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // From here on the company record itself holds the new values; SaveDatenquelle needs them
    // there.
    dlg.Store();
    try {
        SaveDatenquelle(DatenquelleDatei);
    } catch (const Exception &e) {
        // The save goes through a temporary file: the old file stays, the edits stay in memory.
        ShowError(Parent, e.Message());
    }
    // The person passed in may have been removed in the dialog, and its record is freed together
    // with dlg, so the caller's pointer has to be replaced.
    PersonInfo = dlg.PersonInfo();
    return true;
}

// Takes over the company and records the opening state before anything can be edited. The company
// must outlive the dialog, because only its address is kept.
void TDlgDatenFirma::Fill(TFirmenInfo *FirmenInfo, TPersonInfo *PersonInfo)
{
    FFirmenInfo = FirmenInfo;
    FPersonInfo = PersonInfo;
    FGeaendert = false;
    FEntfernt.clear();
    FStand.clear();
    for (TPersonInfo *p : FirmenInfo->fiPersonen.List())
        FStand.push_back({p, std::make_unique<TPersonInfo>(*p)});
    // Deleting a person may clear AktPerson, so its value is remembered for Restore.
    FStandAktPerson = AktPerson;

    const TFirmenInfo &f = *FirmenInfo;
    EdtName->setText(f.fiName);
    EdtZusatz->setText(f.fiZusatz);
    EdtStrasse->setText(f.fiStrasse);
    EdtPostfach->setText(f.fiPostfach);
    EdtLand->setText(f.fiLand);
    NEPLZ->setText(f.fiPLZ);
    EdtOrt->setText(f.fiOrt);
    EdtStammTel->setText(f.fiStammTel);
    EdtZentraleTel->setText(f.fiZentraleTel);
    EdtStammFax->setText(f.fiStammFax);
    EdtZentraleFax->setText(f.fiZentraleFax);
    EdtStammMail->setText(f.fiStammMail);
    EdtZentraleMail->setText(f.fiZentraleMail);
    EdtInternetAdr->setText(f.fiInternetAdr);
    EdtFacebook->setText(f.fiFacebook);
    EdtGoogle->setText(f.fiGoogle);
    EdtXing->setText(f.fiXing);
    // The labels are also set directly, because setText sends no textChanged when the text stays
    // the same, for example when an empty field remains empty.
    TxtStammTel->setText(f.fiStammTel);
    TxtStammFax->setText(f.fiStammFax);
    TxtStammMail->setText(MailDomainAnzeige(f.fiStammMail));

    FillList();
    SelectPerson(FPersonInfo);
    if (!LBPersonen->currentItem() && LBPersonen->count() > 0) {
        // With the signals blocked, LBPersonenClick does not run, so presetting the first row
        // leaves FPersonInfo as it was.
        const QSignalBlocker blocker(LBPersonen);
        LBPersonen->setCurrentRow(0);
    }
    UpdateButtons();
}

void TDlgDatenFirma::Store() const
{
    StoreInto(*FFirmenInfo);
}

// The target is a parameter because two callers need it: Store writes to the real company,
// ExecutePerson to a temporary one. Fill, StoreInto and IsChanged have to cover the same fields;
// one missing here would lose the user's entry.
void TDlgDatenFirma::StoreInto(TFirmenInfo &f) const
{
    f.fiName = EdtName->text();
    f.fiZusatz = EdtZusatz->text();
    f.fiStrasse = EdtStrasse->text();
    f.fiPostfach = EdtPostfach->text();
    f.fiLand = EdtLand->text();
    f.fiPLZ = NEPLZ->text();
    f.fiOrt = EdtOrt->text();
    f.fiStammTel = EdtStammTel->text();
    f.fiZentraleTel = EdtZentraleTel->text();
    f.fiStammFax = EdtStammFax->text();
    f.fiZentraleFax = EdtZentraleFax->text();
    f.fiStammMail = EdtStammMail->text();
    f.fiZentraleMail = EdtZentraleMail->text();
    f.fiInternetAdr = EdtInternetAdr->text();
    f.fiFacebook = EdtFacebook->text();
    f.fiGoogle = EdtGoogle->text();
    f.fiXing = EdtXing->text();
}

// Compares the controls with the company record, which stays untouched until Store. Text that was
// changed and then typed back does not count. Changes to persons are not seen here; FGeaendert
// records those.
bool TDlgDatenFirma::IsChanged() const
{
    const TFirmenInfo &f = *FFirmenInfo;
    const std::pair<const QLineEdit *, const QString *> felder[] = {
        {EdtName, &f.fiName},
        {EdtZusatz, &f.fiZusatz},
        {EdtStrasse, &f.fiStrasse},
        {EdtPostfach, &f.fiPostfach},
        {EdtLand, &f.fiLand},
        {NEPLZ, &f.fiPLZ},
        {EdtOrt, &f.fiOrt},
        {EdtStammTel, &f.fiStammTel},
        {EdtZentraleTel, &f.fiZentraleTel},
        {EdtStammFax, &f.fiStammFax},
        {EdtZentraleFax, &f.fiZentraleFax},
        {EdtStammMail, &f.fiStammMail},
        {EdtZentraleMail, &f.fiZentraleMail},
        {EdtInternetAdr, &f.fiInternetAdr},
        {EdtFacebook, &f.fiFacebook},
        {EdtGoogle, &f.fiGoogle},
        {EdtXing, &f.fiXing},
    };
    // An empty control equals both an empty and a null QString, so a field that was never set does
    // not count as changed.
    return std::any_of(std::begin(felder), std::end(felder),
                       [](const auto &p) { return p.first->text() != *p.second; });
}

void TDlgDatenFirma::FillList()
{
    // Clearing the list would otherwise send currentRowChanged, and LBPersonenClick would set
    // FPersonInfo to null. BtnPersEditClick still needs it after refilling.
    const QSignalBlocker blocker(LBPersonen);
    LBPersonen->clear();
    TStringItems<TPersonInfo> items;
    FFirmenInfo->fiPersonen.FillStrings(items, nullptr, true);
    for (const auto &line : items) {
        auto *item = new QListWidgetItem(line.Text, LBPersonen);
        // The entry keeps the person's address as a number and does not own the record. After a
        // person has been deleted, the list must be refilled before an entry is used again.
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(line.Object)));
    }
}

// Marks the row of the given person; null or a person not in the list leaves nothing selected. As
// the signals are blocked, FPersonInfo and the buttons do not follow, and the caller has to see to
// them.
void TDlgDatenFirma::SelectPerson(const TPersonInfo *Person)
{
    const QSignalBlocker blocker(LBPersonen);
    LBPersonen->setCurrentRow(-1);
    LBPersonen->clearSelection();
    for (int i = 0; Person && i < LBPersonen->count(); ++i) {
        if (LBPersonen->item(i)->data(Qt::UserRole).value<quintptr>() == reinterpret_cast<quintptr>(Person)) {
            LBPersonen->setCurrentRow(i);
            return;
        }
    }
}

// Has to run after FPersonInfo changes while the dialog stays open. Adding a person needs no
// selection, so that button is left out.
void TDlgDatenFirma::UpdateButtons()
{
    BtnPersEdit->setEnabled(FPersonInfo != nullptr);
    BtnPersDel->setEnabled(FPersonInfo != nullptr);
}

bool TDlgDatenFirma::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::FocusOut) {
        if (Watched == EdtStammTel)
            EdtStammTelExit();
        else if (Watched == EdtStammMail)
            EdtStammMailExit();
    }
    // The event is always passed on, so the edit still handles losing the focus itself.
    return QDialog::eventFilter(Watched, Event);
}

void TDlgDatenFirma::EdtStammTelExit()
{
    // The telephone number is only a suggestion for the fax: a number already entered there is
    // kept.
    if (EdtStammFax->text().isEmpty())
        EdtStammFax->setText(EdtStammTel->text());
}

void TDlgDatenFirma::EdtStammMailExit()
{
    QString domain = EdtStammMail->text();
    if (domain.startsWith(u'@')) {
        domain.remove(0, 1);
        EdtStammMail->setText(domain);
    }
    // An empty domain gives no web address.
    if (EdtInternetAdr->text().isEmpty() && !domain.isEmpty())
        EdtInternetAdr->setText(QStringLiteral("www.") + domain);
}

void TDlgDatenFirma::LBPersonenClick()
{
    QListWidgetItem *item = LBPersonen->currentItem();
    // A row can be current without being selected; that counts as no person, so nothing can be
    // edited or deleted by mistake.
    FPersonInfo = item && item->isSelected()
                      ? reinterpret_cast<TPersonInfo *>(item->data(Qt::UserRole).value<quintptr>())
                      : nullptr;
    UpdateButtons();
}

// Opens the dialog for one person and returns whether it was accepted. The person dialog gets a
// temporary company filled from the controls, so it works with the address and numbers as they are
// typed now.
bool TDlgDatenFirma::ExecutePerson(TPersonInfo *Person)
{
    // The company's own entries change only on "&Übernehmen"; until then they live here.
    const std::unique_ptr<TFirmenInfo> shown = NewFirmenInfo();
    StoreInto(*shown);
    // Person is the record itself, not a copy. Accepted changes therefore take effect at once, and
    // only Restore takes them back.
    return TDlgDatenPerson::Execute(shown.get(), Person, this);
}

void TDlgDatenFirma::BtnPersNeuClick()
{
    // Until the dialog is accepted, the new record belongs to this pointer, so cancelling frees
    // it.
    auto neu = std::make_unique<TPersonInfo>();
    if (!ExecutePerson(neu.get()))
        return;
    // The list takes the record over. It has no entry in FStand, and that is how BtnPersDelClick
    // and Restore recognise a person as new.
    TPersonInfo *person = neu.release();
    FFirmenInfo->fiPersonen.Add(person);
    FillList();
    SelectPerson(person);
    FPersonInfo = person;
    FGeaendert = true;
    UpdateButtons();
}

void TDlgDatenFirma::BtnPersEditClick()
{
    // Cancelling the person dialog leaves FGeaendert alone, so looking at a person does not lead
    // to a question on closing.
    if (!FPersonInfo || !ExecutePerson(FPersonInfo))
        return;
    FGeaendert = true;
    // Changed names move the person: the list stays in order for later additions.
    FFirmenInfo->fiPersonen.Sort();
    FillList();
    // Refilling has removed the old selection, and sorting may have moved the person to another
    // row.
    SelectPerson(FPersonInfo);
}

void TDlgDatenFirma::BtnPersDelClick()
{
    // The pointer is held locally because FPersonInfo is set to null below.
    TPersonInfo *person = FPersonInfo;
    if (!person || !Ask(this, QStringLiteral("Löschen?"),
                        {QStringLiteral("Sollen die Daten der Person \"%s, %s\""),
                         QStringLiteral("wriklich gelöscht werden?")},
                        {person->piNachname, person->piVorname}))
        return;
    // A person from the opening state is only taken off the list and parked, since discarding must
    // bring back the very same record. One added in this dialog is deleted for good: adding a
    // person and removing it again leaves nothing in FEntfernt.
    const bool warDa = std::any_of(FStand.begin(), FStand.end(),
                                   [person](const TPersonStand &s) { return s.Person == person; });
    if (warDa) {
        FFirmenInfo->fiPersonen.RemoveItem(person);
        FEntfernt.emplace_back(person);
        // AktPerson must not go on pointing to a person who is no longer in the list; Restore can
        // set it back from FStandAktPerson.
        if (AktPerson == person)
            AktPerson = nullptr;
    } else {
        DeletePerson(FFirmenInfo, person);
    }
    FillList();
    FPersonInfo = nullptr;
    FGeaendert = true;
    UpdateButtons();
}

// QDialog calls this for the Escape key and when the window is closed, so neither can bypass the
// question or the restoring.
void TDlgDatenFirma::reject()
{
    Verwerfen();
}

void TDlgDatenFirma::Verwerfen()
{
    // Without changes the dialog closes at once. If the user answers no, it stays open with all
    // entries.
    if (FGeaendert || IsChanged()) {
        if (!Ask(this, QStringLiteral("Verwerfen?"),
                 {QStringLiteral("Sollen alle Änderungen (auch die an den Personen-Daten) bzw. alle"),
                  QStringLiteral("neu eingegebene Personen wirklich verworfen werden?")}))
            return;
        // Only the persons need restoring: the company's own fields have not been written yet, as
        // Store runs after acceptance alone.
        Restore();
    }
    Finish(QDialog::Rejected);
}

// Brings the person list back to its opening state. The order matters: first the new persons go,
// then the removed ones return, and only then do the list and FStand hold the same records, so
// that values and positions can be set.
void TDlgDatenFirma::Restore()
{
    TPersonList &liste = FFirmenInfo->fiPersonen;
    auto warDa = [this](const TPersonInfo *p) {
        return std::any_of(FStand.begin(), FStand.end(),
                           [p](const TPersonStand &s) { return s.Person == p; });
    };
    // The loop runs over a copy of the list, because DeletePerson changes the list itself.
    for (TPersonInfo *p : std::vector<TPersonInfo *>(liste.List()))
        if (!warDa(p))
            DeletePerson(FFirmenInfo, p);
    for (auto &p : FEntfernt)
        liste.Add(p.release());
    FEntfernt.clear();
    // Now the list holds exactly the records of the opening state: their values and order too.
    for (size_t i = 0; i < FStand.size(); ++i) {
        *FStand[i].Person = *FStand[i].Werte;
        // The positions are set only if the counts agree, so that the index fits the list. The
        // values above are assigned into the existing records, so pointers to these persons stay
        // valid.
        if (static_cast<size_t>(liste.Count()) == FStand.size())
            liste.SetItems(static_cast<int32_t>(i), FStand[i].Person);
    }
    // The remembered person is set again if it was null or belongs to this company's opening
    // state. For another address FStand cannot tell whether the record still exists, so AktPerson
    // is left alone.
    if (!FStandAktPerson || warDa(FStandAktPerson))
        AktPerson = FStandAktPerson;
    FPersonInfo = nullptr;
    FGeaendert = false;
}

// Calls done() directly, because reject() is overridden and would lead back into Verwerfen. The
// result ends exec(), and Execute then returns false for Rejected.
void TDlgDatenFirma::Finish(int Result)
{
    QDialog::done(Result);
}
