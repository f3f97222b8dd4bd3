/*
 * Implements the thin controls by connecting a Qt signal, or overriding an event, to a
 * std::function handler run through run(), which skips empty handlers. The signal chosen decides
 * when a handler fires: toggled and textChanged also react to the program's changes, while a combo
 * box's activated and its line edit's textEdited react only to the operator. GroupBox and Panel
 * share fillBackground for their colour. PageControl creates the TabSheets, which find their tab
 * through the control that owns them.
 */
#include "widgets/Controls.h"
#include "widgets/QtColor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace plat {

namespace {
void run(const std::function<void()>& handler)
{
    if (handler)
        handler();
}
} // namespace

// ---- Label

Label::Label(QWidget* parent) : Label(QString(), parent) {}

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(caption);
}

// ---- Button, SpeedButton, ToolButton

Button::Button(QWidget* parent) : Button(QString(), parent) {}

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // With autoDefault on, a push button in a dialog becomes the default while it has the focus,
    // and Enter then presses it.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { run(OnClick); });
}

void Button::Click()
{
    run(OnClick);
}

SpeedButton::SpeedButton(QWidget* parent) : SpeedButton(QString(), parent) {}

SpeedButton::SpeedButton(const QString& caption, QWidget* parent) : QToolButton(parent)
{
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] { run(OnClick); });
}

void SpeedButton::Click()
{
    run(OnClick);
}

ToolButton::ToolButton(QWidget* parent) : ToolButton(QString(), parent) {}

ToolButton::ToolButton(const QString& caption, QWidget* parent) : QToolButton(parent)
{
    setText(caption);
    setCheckable(true);
    connect(this, &QToolButton::clicked, this, [this] { run(OnClick); });
}

void ToolButton::Click()
{
    run(OnClick);
}

// ---- CheckBox, RadioButton

CheckBox::CheckBox(QWidget* parent) : CheckBox(QString(), parent) {}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::toggled, this, [this] { run(OnClick); });
}

RadioButton::RadioButton(QWidget* parent) : RadioButton(QString(), parent) {}

RadioButton::RadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    // toggled fires for the button losing its check as well as the one gaining it; running only on
    // checked means a switch between two buttons runs one handler, the newly checked button's.
    connect(this, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            run(OnClick);
    });
}

// ---- GroupBox, Panel

namespace {
void fillBackground(QWidget* w, TColor color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, toQColor(color));
    // The text colour follows the background, so captions and group titles drawn with WindowText
    // use the colour textColorOn gives for it.
    pal.setColor(QPalette::WindowText, textColorOn(toQColor(color)));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}
} // namespace

GroupBox::GroupBox(QWidget* parent) : GroupBox(QString(), parent) {}

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void GroupBox::setColor(TColor color)
{
    m_color = color;
    fillBackground(this, color);
}

Panel::Panel(QWidget* parent) : QFrame(parent)
{
    setBevel(true);
}

void Panel::setCaption(const QString& caption)
{
    // Skipping an unchanged caption avoids a repaint.
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void Panel::setColor(TColor color)
{
    m_color = color;
    fillBackground(this, color);
}

void Panel::setBevel(bool raised)
{
    setFrameStyle(raised ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
}

void Panel::paintEvent(QPaintEvent* event)
{
    // The frame is painted first so the caption is drawn over it, centred in the area inside the
    // frame.
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter, m_caption);
}

// ---- Edit, LabeledEdit

Edit::Edit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { run(OnChange); });
}

void Edit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // The release must fall inside the edit, so a press that is dragged out and released elsewhere
    // runs no OnClick.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        run(OnClick);
}

void Edit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        run(OnDblClick);
}

void Edit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Runs on every loss of focus, after the base class has handled it.
    run(OnExit);
}

LabeledEdit::LabeledEdit(QWidget* parent) : LabeledEdit(QString(), parent) {}

LabeledEdit::LabeledEdit(const QString& caption, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(caption, this)), m_edit(new Edit(this))
{
    m_label->setTextFormat(Qt::PlainText);
    m_label->setBuddy(m_edit);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(3);
    box->addWidget(m_label);
    box->addWidget(m_edit);
    // The composite passes the keyboard focus on to its edit, and the label's buddy is the edit
    // too, so a mnemonic in the caption reaches it.
    setFocusProxy(m_edit);
}

// ---- ComboBox

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] { run(OnChange); });
}

void ComboBox::setEditable(bool editable)
{
    QComboBox::setEditable(editable);
    if (!editable)
        return;
    // NoInsert keeps typed text out of the item list.
    setInsertPolicy(QComboBox::NoInsert);
    // The same line edit can be seen on a later call; this check stops a second connection that
    // would run OnChange twice per keystroke.
    if (lineEdit() == m_typingEdit)
        return;
    m_typingEdit = lineEdit();
    connect(m_typingEdit, &QLineEdit::textEdited, this, [this] { run(OnChange); });
}

void ComboBox::setText(const QString& text)
{
    // findText gives -1 for an absent text, which clears the selection; on an editable box
    // setEditText then shows the text itself.
    setCurrentIndex(findText(text, Qt::MatchExactly));
    if (isEditable())
        setEditText(text);
}

// ---- PageControl, TabSheet

TabSheet::TabSheet(PageControl* pages) : QWidget(pages), m_pages(pages) {}

QString TabSheet::caption() const
{
    // indexOf takes a non-const widget pointer, hence the cast; the sheet itself is not changed.
    return m_pages->tabText(m_pages->indexOf(const_cast<TabSheet*>(this)));
}

void TabSheet::setCaption(const QString& caption)
{
    m_pages->setTabText(m_pages->indexOf(this), caption);
}

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {}

TabSheet* PageControl::addSheet(const QString& caption)
{
    auto* sheet = new TabSheet(this);
    addTab(sheet, caption);
    return sheet;
}

TabSheet* PageControl::sheet(int index) const
{
    return qobject_cast<TabSheet*>(widget(index));
}

TabSheet* PageControl::activePage() const
{
    return qobject_cast<TabSheet*>(currentWidget());
}

} // namespace plat
