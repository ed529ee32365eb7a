#pragma once

// Ground of the tests of the picture, OLE object and shape frames and dialogs: the field session
// with those kinds registered beside area fields, fields of each kind on the card, the docked
// property panel with the product model, and replaceable picture and colour dialogs reset after
// each test.

#include "DockedPanelSupport.h"
#include "FieldSessionSupport.h"
#include "SessionTestMain.h"

#include "CZN_Eigenschaften.h"
#include "EditServices.h"
#include "EditState.h"
#include "EditorDialogs.h"
#include "EigenschaftenFra.h"
#include "FeldBild.h"
#include "FeldObjekt.h"
#include "FeldShape.h"
#include "FieldProps.h"
#include "Frame_Bild.h"
#include "Layers.h"
#include "LayoutView.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

#include <memory>
#include <vector>

namespace panelkinds {

inline void RegisterPanelKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldBild();
    RegisterFeldObjekt();
    RegisterFeldShape();
}

inline const auto Steps = [] {
    auto steps = docsession::Steps;
    for (docsession::TStep &step : steps)
        if (step.first == docsession::RegisterFieldKinds)
            step.first = RegisterPanelKinds;
    return steps;
}();

class CountingView : public ILayoutView
{
public:
    int32_t Zoom() const override { return 100; }
    TGPRectF VisibleRect() const override { return {0, 0, 1000, 1000}; }
    void Invalidate() override { ++Invalidated; }
    int Invalidated = 0;
};

// Fields of the three kinds on the card's active layer; sizes in tenths of a millimetre.
class KindsFixture : public fieldsession::FieldFixture
{
protected:
    void TearDown() override
    {
        SetPictureDialog(nullptr);
        SetColorAlphaDialog(nullptr);
        fieldsession::FieldFixture::TearDown();
    }

    TFeldBild *Picture(float X = 100, float Y = 100)
    {
        return Place(std::make_unique<TFeldBild>(Card(), nullptr, X, Y), 300, 200);
    }
    TFeldObjekt *Ole(const QByteArray &Object = QByteArray(), float X = 100, float Y = 100)
    {
        TFeldObjekt *f = Place(std::make_unique<TFeldObjekt>(Card(), nullptr, X, Y), 300, 200);
        if (!Object.isEmpty())
            f->SetObject(Object);
        return f;
    }
    TFeldShape *Shape(TGPExtShapeForm Form, float X = 100, float Y = 100)
    {
        TFeldShape *f = Place(std::make_unique<TFeldShape>(Card(), nullptr, X, Y), 300, 200);
        f->SetOuterForm(Form);
        return f;
    }
    QStringList Steps() const
    {
        QStringList steps;
        FUndo.FillUndoSteps(steps);
        return steps;
    }
};

// The docked panel, expanded, with the product model installed.
class PanelFixture : public KindsFixture
{
protected:
    void SetUp() override
    {
        KindsFixture::SetUp();
        DockPanel(FHelper, FHost, Panel, Model, 900);
    }
    void TearDown() override
    {
        UndockPanel(FHelper, FHost, Model);
        KindsFixture::TearDown();
        DoneFieldProps();
    }

    void Select(TFeldBasis *Feld) { EditHelper().AddSelBuffer(Feld, true); }

    std::vector<TFraEigenschaft *> Sections() const
    {
        std::vector<TFraEigenschaft *> shown;
        QLayout *column = Panel->SectionBox()->layout();
        for (int i = 0; i < column->count(); ++i)
            if (auto *section = qobject_cast<TFraEigenschaft *>(column->itemAt(i)->widget()))
                shown.push_back(section);
        return shown;
    }
    template <class T> T *FrameOf(const char *Name) const
    {
        return qobject_cast<T *>(Model->Frame(QString::fromLatin1(Name)));
    }

    std::unique_ptr<TEditHelper> FHelper;
    std::unique_ptr<QWidget> FHost;
    TFraEigenschaften *Panel = nullptr;
    std::unique_ptr<TCZNFieldPropsPanel> Model;
};

} // namespace panelkinds

#define ZV_PANEL_KINDS_TEST_MAIN() \
    int main(int argc, char **argv) \
    { \
        return sessionmain::RunTests(argc, argv, panelkinds::Steps, {{}, [] { DoneFraBild(); }}); \
    }
