#pragma once

// The panel test programs' set-up around each case: an edit helper of its own, and a panel
// model with every frame docked in a shown host and expanded. Taken down in reverse order.

#include "EditServices.h"
#include "EditState.h"
#include "EigenschaftenFra.h"
#include "FieldProps.h"

#include <QWidget>

#include <memory>

template <class TModel>
void DockPanel(std::unique_ptr<TEditHelper> &Helper, std::unique_ptr<QWidget> &Host, TFraEigenschaften *&Panel,
               std::unique_ptr<TModel> &Model, int Height)
{
    Helper = std::make_unique<TEditHelper>();
    SetEditHelper(Helper.get());
    Host = std::make_unique<QWidget>();
    Host->setFixedWidth(TFraEigenschaften::CollapsedWidth);
    Host->resize(TFraEigenschaften::CollapsedWidth, Height);
    Panel = TFraEigenschaften::DockTo(Host.get());
    Model = std::make_unique<TModel>();
    Model->CreateGroups(Host.get());
    SetFieldPropsView(Model.get());
    Host->show();
    Panel->Expand();
}

template <class TModel>
void UndockPanel(std::unique_ptr<TEditHelper> &Helper, std::unique_ptr<QWidget> &Host, std::unique_ptr<TModel> &Model)
{
    EditHelper().ClearSelBuffer();
    SetEditHelper(nullptr);
    Helper.reset();
    SetFieldPropsView(nullptr);
    Model.reset();
    Host.reset();
}
