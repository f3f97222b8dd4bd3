/*
 * Walks a window's object tree and retranslates captions through TranslationManager. translateTree
 * handles a component, then its children, skipping children that are windows of their own.
 * translateCaption first translates the hint and colour names. It then remakes a caption that has
 * a stored maker, or else asks a status bar to remake its panels, or else translates the text of
 * the first matching control kind. Runtime captions keep their maker as a std::function in a
 * dynamic property, so each retranslation calls the maker again instead of looking up text that is
 * already translated.
 */
#include "app/RuntimeTranslation.h"

#include "values/Shared.h"
#include "app/TranslationManager.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "widgets/ColorBox.h"
#include "widgets/Controls.h"
#include "widgets/StatusBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Registers the maker type with the meta-type system so that a QVariant property can hold it.
Q_DECLARE_METATYPE(std::function<QString()>)

namespace {

using CaptionMaker = std::function<QString()>;

// The property that keeps the maker of a caption with its control.
const char* const kMakerProperty = "ovxCaptionMaker";

// Captions are looked up as 8-bit texts in the system code page.
QString translated(const QString& caption)
{
    return plat::fromAnsi(TranslationManager->Translate(plat::toAnsi(caption)));
}

QString formed(const QString& pattern, const QStringList& values)
{
    // The pattern is translated before the values go in, so the lookup sees "Route: %1 points"
    // rather than the filled text. Each arg replaces the lowest-numbered marker left, so the
    // values fill %1, %2… in turn.
    QString text = TranslatedText(pattern);
    for (const QString& value : values)
        text = text.arg(value);
    return text;
}

void setCaption(QWidget* control, const QString& text)
{
    // Only labels and buttons take the caption; other widgets are left unchanged.
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
}

// A caption made at run time is made again; false for any other control.
bool remakeCaption(QObject* component)
{
    const QVariant maker = component->property(kMakerProperty);
    // A control without a maker has an invalid property that cannot convert, so it falls through.
    // The widget check makes the static_cast below valid.
    if (!maker.canConvert<CaptionMaker>() || !component->isWidgetType())
        return false;
    setCaption(static_cast<QWidget*>(component), maker.value<CaptionMaker>()());
    return true;
}

// The hint of any control, and the colour names of a colour box.
void translateHintAndItems(QObject* component)
{
    auto* widget = qobject_cast<QWidget*>(component);
    if (!widget)
        return;
    // An empty hint is not looked up, so it is never logged as missing.
    if (!widget->toolTip().isEmpty())
        widget->setToolTip(translated(widget->toolTip()));
    if (auto* colors = qobject_cast<plat::ColorBox*>(widget)) {
        for (int i = 0; i < colors->count(); ++i)
            colors->setItemText(i, translated(colors->itemText(i)));
    }
}

bool isMenuItem(const QAction* action)
{
    if (action->isSeparator())
        return false;
    // An action counts as a menu item only when it is shown in a menu or menu bar. An action shown
    // only on tool bars or buttons keeps its text.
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
    // Returns whether the cast matched, so the || chain in translateCaption stops at the first
    // matching kind.
    return control != nullptr;
}

// Acts on the first caption kind the component is.
void translateCaption(QObject* component)
{
    translateHintAndItems(component);
    // A remade caption is not looked up again, so its text never goes through the dictionary
    // twice.
    if (remakeCaption(component))
        return;
    if (auto* bar = qobject_cast<plat::StatusBar*>(component)) {
        bar->remakePanelTexts();
        return;
    }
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
    // Children of a non-widget object, such as an action, are not visited.
    if (!component->isWidgetType())
        return;
    // The child list is copied before the loop, so changes to the children during the walk do not
    // affect the iteration.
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
    // The form itself does not go through translateCaption, so only its title is translated, not
    // its hint.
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
    // A separator's empty text is not looked up, but its sub-menu is still walked.
    if (!item->isSeparator())
        item->setText(translated(item->text()));
    if (QMenu* sub = item->menu()) {
        const QList<QAction*> subItems = sub->actions();
        for (QAction* subItem : subItems)
            TranslateMenuItem(subItem);
    }
}

QString TranslatedText(const QString& english)
{
    return TranslationManager ? translated(english) : english;
}

void SetCaptionPattern(QWidget* control, const QString& pattern, const QStringList& values)
{
    // Pattern and values are captured by value, so the maker keeps working after the caller's
    // lists are gone.
    SetRuntimeCaption(control, [pattern, values] { return formed(pattern, values); });
}

void SetRuntimeCaption(QWidget* control, std::function<QString()> make)
{
    if (!control || !make)
        return;
    // The caption is set now and the maker is stored for later retranslations. A later plain
    // setText leaves the maker in place, so the next translation replaces that text with the
    // maker's.
    setCaption(control, make());
    control->setProperty(kMakerProperty, QVariant::fromValue(CaptionMaker(std::move(make))));
}

void SetPanelPattern(plat::StatusBar* bar, int index, const QString& pattern, const QStringList& values)
{
    if (bar)
        bar->makePanelText(index, [pattern, values] { return formed(pattern, values); });
}

QString TranslatedMessage(const plat::ConvertError& error)
{
    // An error without a pattern keeps its untranslated message. Otherwise the pattern is
    // translated and its %1 is filled with the error's text.
    if (error.pattern().empty())
        return QString::fromStdString(error.message());
    return TranslatedText(QString::fromStdString(error.pattern())).arg(QString::fromStdString(error.text()));
}
