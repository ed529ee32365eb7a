#include "ControlState.h"

#include "MyIniFile.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QWidget>

namespace {

const QWidget *WidgetOf(const QObject *control)
{
    for (const QObject *o = control; o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<const QWidget *>(o);
    if (auto *group = qobject_cast<const QButtonGroup *>(control))
        return group->buttons().isEmpty() ? nullptr : group->buttons().first();
    return nullptr;
}

QString Key(const QObject *control)
{
    return control->objectName();
}

bool ReadBool(const TMyMemIniFile &ini, const QObject *control, bool def)
{
    return ini.ReadBoolean(ControlSection(control), Key(control), def);
}

int32_t ReadInt(const TMyMemIniFile &ini, const QObject *control, int32_t def)
{
    return ini.ReadInteger(ControlSection(control), Key(control), def);
}

void WriteInt(TMyMemIniFile &ini, const QObject *control, int32_t value)
{
    ini.WriteInteger(ControlSection(control), Key(control), value);
}

void AppendInt32(QByteArray &bytes, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((u >> shift) & 0xFF);
}

int32_t Int32At(const QByteArray &bytes, qsizetype index)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(static_cast<uint8_t>(bytes[index * 4 + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

int SplitterLength(const QSplitter *splitter)
{
    return splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
}

} // namespace

QString ControlSection(const QObject *Control)
{
    const QWidget *widget = WidgetOf(Control);
    return widget ? widget->window()->objectName() : QString();
}

bool ReadCheckBox(const TMyMemIniFile &Ini, QAbstractButton *Box, bool Default)
{
    const bool checked = ReadBool(Ini, Box, Default);
    Box->setChecked(checked);
    return checked;
}

void WriteCheckBox(TMyMemIniFile &Ini, const QAbstractButton *Box)
{
    Ini.WriteBoolean(ControlSection(Box), Key(Box), Box->isChecked());
}

bool ReadRadioButton(const TMyMemIniFile &Ini, QAbstractButton *Button, bool Default)
{
    return ReadCheckBox(Ini, Button, Default);
}

void WriteRadioButton(TMyMemIniFile &Ini, const QAbstractButton *Button)
{
    WriteCheckBox(Ini, Button);
}

bool ReadCategoryPanel(const TMyMemIniFile &Ini, QWidget *Panel, bool Default)
{
    const bool collapsed = ReadBool(Ini, Panel, Default);
    Panel->setProperty("collapsed", collapsed);
    return collapsed;
}

void WriteCategoryPanel(TMyMemIniFile &Ini, const QWidget *Panel)
{
    Ini.WriteBoolean(ControlSection(Panel), Key(Panel), Panel->property("collapsed").toBool());
}

void ReadComboBox(const TMyMemIniFile &Ini, QComboBox *Box, const QString &Default)
{
    const QString text = Ini.ReadString(ControlSection(Box), Key(Box), Default);
    if (Box->isEditable())
        Box->setEditText(text);
    else
        Box->setCurrentIndex(Box->findText(text, Qt::MatchExactly));
}

void WriteComboBox(TMyMemIniFile &Ini, const QComboBox *Box)
{
    Ini.WriteString(ControlSection(Box), Key(Box), Box->currentText());
}

void ReadPageControl(const TMyMemIniFile &Ini, QTabWidget *Pages, int32_t Default)
{
    const int32_t index = ReadInt(Ini, Pages, Default);
    Pages->setCurrentIndex(index >= 0 && index < Pages->count() ? index : Default);
}

void WritePageControl(TMyMemIniFile &Ini, const QTabWidget *Pages)
{
    WriteInt(Ini, Pages, Pages->currentIndex());
}

void ReadRadioGroup(const TMyMemIniFile &Ini, QButtonGroup *Group, int32_t Default)
{
    const int32_t index = ReadInt(Ini, Group, Default);
    const QList<QAbstractButton *> buttons = Group->buttons();
    if (index >= 0 && index < buttons.size()) {
        buttons[index]->setChecked(true);
        return;
    }
    // No item: an exclusive group lets go of its checked button only while not exclusive.
    const bool exclusive = Group->exclusive();
    Group->setExclusive(false);
    for (QAbstractButton *b : buttons)
        b->setChecked(false);
    Group->setExclusive(exclusive);
}

void WriteRadioGroup(TMyMemIniFile &Ini, const QButtonGroup *Group)
{
    WriteInt(Ini, Group, static_cast<int32_t>(Group->buttons().indexOf(Group->checkedButton())));
}

void ReadTabControl(const TMyMemIniFile &Ini, QTabBar *Tabs, int32_t Default)
{
    Tabs->setCurrentIndex(ReadInt(Ini, Tabs, Default));
}

void WriteTabControl(TMyMemIniFile &Ini, const QTabBar *Tabs)
{
    WriteInt(Ini, Tabs, Tabs->currentIndex());
}

void ReadTrackBar(const TMyMemIniFile &Ini, QAbstractSlider *Bar, int32_t Default)
{
    Bar->setValue(ReadInt(Ini, Bar, Default));
}

void WriteTrackBar(TMyMemIniFile &Ini, const QAbstractSlider *Bar)
{
    WriteInt(Ini, Bar, Bar->value());
}

void ReadSplitter(const TMyMemIniFile &Ini, QSplitter *Splitter, int32_t DefaultPercent)
{
    const int length = SplitterLength(Splitter);
    if (Splitter->count() < 2 || length <= 0)
        return;
    const int32_t percent = std::clamp(ReadInt(Ini, Splitter, DefaultPercent), 0, 100);
    const int first = RoundHalfEven(percent * double(length) / 100.0);
    QList<int> sizes = Splitter->sizes();
    int rest = 0;
    for (int i = 1; i < sizes.size(); ++i)
        rest += sizes[i];
    const int others = std::max(length - first, 0);
    for (int i = 1; i < sizes.size(); ++i)
        sizes[i] = rest > 0 ? sizes[i] * others / rest : others / int(sizes.size() - 1);
    sizes[0] = first;
    Splitter->setSizes(sizes);
}

void WriteSplitter(TMyMemIniFile &Ini, const QSplitter *Splitter)
{
    const int length = SplitterLength(Splitter);
    if (Splitter->count() < 2 || length <= 0)
        return;
    WriteInt(Ini, Splitter, RoundHalfEven(Splitter->sizes().value(0) * 100.0 / length));
}

void ReadListView(const TMyMemIniFile &Ini, QTreeView *View, int32_t &SortCol, bool &SortInv)
{
    SortCol = -1;
    SortInv = false;
    const QByteArray bytes = Ini.ReadBinary(ControlSection(View), Key(View));
    const qsizetype words = bytes.size() / 4;
    if (words < 1)
        return;
    const int32_t count = Int32At(bytes, 0);
    if (count < 0)
        return;
    QHeaderView *header = View->header();
    for (int32_t i = 0; i < count && i < words - 1 && i < header->count(); ++i) {
        const int32_t width = Int32At(bytes, 1 + i);
        if (width == INT32_MIN)
            continue;
        if (width >= 0) {
            header->showSection(i);
            header->resizeSection(i, width);
        } else {
            header->resizeSection(i, -width);
            header->hideSection(i);
        }
    }
    if (words >= qsizetype(count) + 3) {
        SortCol = Int32At(bytes, 1 + count);
        SortInv = Int32At(bytes, 2 + count) != 0;
        if (SortCol >= header->count())
            SortCol = 0;
    }
}

void ReadListView(const TMyMemIniFile &Ini, QTreeView *View)
{
    int32_t sortCol = -1;
    bool sortInv = false;
    ReadListView(Ini, View, sortCol, sortInv);
}

void WriteListView(TMyMemIniFile &Ini, const QTreeView *View, int32_t SortCol, bool SortInv)
{
    QHeaderView *header = View->header();
    QByteArray bytes;
    AppendInt32(bytes, header->count());
    for (int i = 0; i < header->count(); ++i) {
        if (!header->isSectionHidden(i)) {
            AppendInt32(bytes, header->sectionSize(i));
            continue;
        }
        // A hidden section reports no size; showing it for a moment gives the size it keeps.
        const QSignalBlocker blocker(header);
        header->showSection(i);
        const int width = header->sectionSize(i);
        header->hideSection(i);
        AppendInt32(bytes, -width);
    }
    if (SortCol >= 0) {
        AppendInt32(bytes, SortCol);
        AppendInt32(bytes, SortInv ? 1 : 0);
    }
    Ini.WriteBinary(ControlSection(View), Key(View), bytes);
}

void ReadCheckBoxes(const TMyMemIniFile &Ini, QListWidget *List)
{
    std::bitset<72> flags;
    for (int i = 0; i < List->count() && i < 72; ++i)
        flags[size_t(i)] = List->item(i)->checkState() == Qt::Checked;
    Ini.ReadCheckBoxes(ControlSection(List), Key(List), flags);
    for (int i = 0; i < List->count() && i < 72; ++i)
        List->item(i)->setCheckState(flags[size_t(i)] ? Qt::Checked : Qt::Unchecked);
}

void WriteCheckBoxes(TMyMemIniFile &Ini, const QListWidget *List)
{
    std::bitset<72> flags;
    for (int i = 0; i < List->count() && i < 72; ++i)
        flags[size_t(i)] = List->item(i)->checkState() == Qt::Checked;
    Ini.WriteCheckBoxes(ControlSection(List), Key(List), flags);
}

void ReadFont(const TMyMemIniFile &Ini, const QString &Section, QFont &Font, TColor &Color,
              int32_t DefaultSize)
{
    Font.setFamily(Ini.ReadString(Section, QStringLiteral("Name"), QStringLiteral("Arial")));
    const int32_t size = Ini.ReadInteger(Section, QStringLiteral("Size"), DefaultSize);
    if (size > 0)
        Font.setPointSize(size);
    const int32_t style = Ini.ReadInteger(Section, QStringLiteral("Style"), 0);
    Font.setBold(style & 1);
    Font.setItalic(style & 2);
    Font.setUnderline(style & 4);
    Font.setStrikeOut(style & 8);
    Color = static_cast<TColor>(Ini.ReadInteger(Section, QStringLiteral("Color"), 0));
}

void WriteFont(TMyMemIniFile &Ini, const QString &Section, const QFont &Font, TColor Color)
{
    const int32_t style = (Font.bold() ? 1 : 0) | (Font.italic() ? 2 : 0) | (Font.underline() ? 4 : 0) |
                          (Font.strikeOut() ? 8 : 0);
    Ini.WriteString(Section, QStringLiteral("Name"), Font.family());
    Ini.WriteInteger(Section, QStringLiteral("Size"), Font.pointSize());
    Ini.WriteInteger(Section, QStringLiteral("Style"), style);
    Ini.WriteInteger(Section, QStringLiteral("Color"), static_cast<int32_t>(Color));
}
