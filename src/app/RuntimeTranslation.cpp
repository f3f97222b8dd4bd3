#include "app/RuntimeTranslation.h"

#include "values/Shared.h"
#include "app/TranslationManager.h"
#include "platform/CodePage.h"
#include "widgets/Controls.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Captions are looked up as 8-bit texts in the system code page.
QString translated(const QString& caption)
{
    return plat::fromAnsi(TranslationManager->Translate(plat::toAnsi(caption)));
}

bool isMenuItem(const QAction* action)
{
    if (action->isSeparator())
        return false;
    for (const QObject* shownIn : action->associatedObjects()) {
        if (qobject_cast<const QMenu*>(shownIn) || qobject_cast<const QMenuBar*>(shownIn))
            return true;
    }
    return false;
}

template <class T>
bool translateText(QObject* component)
{
    auto* control = qobject_cast<T*>(component);
    if (control)
        control->setText(translated(control->text()));
    return control != nullptr;
}

// Acts on the first caption kind the component is.
void translateCaption(QObject* component)
{
    if (translateText<plat::Label>(component) || translateText<plat::Button>(component)
        || translateText<plat::SpeedButton>(component) || translateText<plat::CheckBox>(component)
        || translateText<plat::RadioButton>(component))
        return;
    if (auto* group = qobject_cast<plat::GroupBox*>(component)) {
        group->setTitle(translated(group->title()));
    } else if (auto* sheet = qobject_cast<plat::TabSheet*>(component)) {
        sheet->setCaption(translated(sheet->caption()));
    } else if (auto* item = qobject_cast<QAction*>(component)) {
        if (isMenuItem(item))
            item->setText(translated(item->text()));
    } else if (auto* labeled = qobject_cast<plat::LabeledEdit*>(component)) {
        labeled->setLabelText(translated(labeled->labelText()));
    }
}

// A child that is a window of its own (a dialog or tool window parented to this
// one) is another form; a menu's pop-up is part of its menu.
bool isOtherWindow(const QObject* child)
{
    const auto* widget = qobject_cast<const QWidget*>(child);
    return widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget);
}

void translateTree(QObject* component)
{
    translateCaption(component);
    if (!component->isWidgetType())
        return;
    const QObjectList children = component->children();
    for (QObject* child : children) {
        if (!isOtherWindow(child))
            translateTree(child);
    }
}

} // namespace

void TranslateForm(QWidget* form)
{
    if (!TranslationManager || !form)
        return;
    form->setWindowTitle(translated(form->windowTitle()));
    const QObjectList children = form->children();
    for (QObject* child : children) {
        if (!isOtherWindow(child))
            translateTree(child);
    }
}

void TranslateControlTree(QObject* component)
{
    if (!TranslationManager || !component)
        return;
    translateTree(component);
}

void TranslateMenuItem(QAction* item)
{
    if (!TranslationManager || !item)
        return;
    if (!item->isSeparator())
        item->setText(translated(item->text()));
    if (QMenu* sub = item->menu()) {
        const QList<QAction*> subItems = sub->actions();
        for (QAction* subItem : subItems)
            TranslateMenuItem(subItem);
    }
}
