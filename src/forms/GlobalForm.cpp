#include "GlobalForm.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "ErrorBox.h"
#include "FormStyle.h"
#include "KeyCharacter.h"
#include "ToolBar.h"
#include "ToolStrip.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

#include <functional>

namespace r08 {

namespace {


// The key code and modifiers that type a character, for a replaced key.
std::pair<int, Qt::KeyboardModifiers> keyTyping(QChar c)
{
    switch (c.unicode()) {
    case key::kEnter:
        return {Qt::Key_Return, Qt::NoModifier};
    case key::kLineFeed:
        return {Qt::Key_Return, Qt::ControlModifier};
    case key::kBackspace:
        return {Qt::Key_Backspace, Qt::NoModifier};
    case key::kTab:
        return {Qt::Key_Tab, Qt::NoModifier};
    case key::kEscape:
        return {Qt::Key_Escape, Qt::NoModifier};
    default:
        break;
    }
    if (c.unicode() >= 1 && c.unicode() <= 26)
        return {Qt::Key_A + c.unicode() - 1, Qt::ControlModifier};
    const QChar upper = c.toUpper();
    const bool plainKey = upper.unicode() >= 0x20 && upper.unicode() < 0x7f;
    return {plainKey ? int(upper.unicode()) : int(Qt::Key_unknown), Qt::NoModifier};
}

bool isMemo(const QWidget* widget)
{
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    return false;
}

// Shows the window every key press of the application before its receiver
// does; a filter of its own, so that the window's own eventFilter stays free
// for its derived windows.
class KeyPreview : public QObject {
public:
    using Handler = std::function<bool(QObject*, QKeyEvent*)>;

    KeyPreview(Handler handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress && handler_(watched, static_cast<QKeyEvent*>(event));
    }

private:
    Handler handler_;
};

} // namespace

TCF_Global_Form7::TCF_Global_Form7(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setFont(formFont(8));
    setClientSize(615, 335);
    buildToolBarStrip();
    qApp->installEventFilter(new KeyPreview(
        [this](QObject* watched, QKeyEvent* event) { return previewKey(watched, event); }, this));
}

void TCF_Global_Form7::buildToolBarStrip()
{
    auto* strip = new TToolStrip(this, QStringLiteral("ToolBar1"));
    Panel_ToolBar = strip;
    Panel_TopToolBar = strip->topMargin();
    ToolBar1 = strip->toolBar();
    Bevel_Panel = strip->bevel();
    Template_Separator1 = ToolBar1->addSpace(4, kToolButtonHeight);
    Template_Separator1->setObjectName(QStringLiteral("Template_Separator1"));
    Panel_Separator_1 = ToolBar1->addSpace(1, kToolButtonHeight);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    setSolidBackground(Panel_Separator_1, Qt::white);
}

void TCF_Global_Form7::setClientSize(int width, int height) { setFixedSize(width, height); }

void TCF_Global_Form7::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Panel_ToolBar->setGeometry(0, 0, width(), Panel_ToolBar->height());
}

// The window opens at the centre of its screen, over whatever window it
// belongs to.
void TCF_Global_Form7::showEvent(QShowEvent* event)
{
    if (!placed_ && !isMaximized()) {
        if (const QScreen* shown = screen())
            move(shown->availableGeometry().center() - QPoint(width() / 2, height() / 2));
        placed_ = true;
    }
    QDialog::showEvent(event);
}

void TCF_Global_Form7::keyPressEvent(QKeyEvent* event)
{
    // Esc closes a dialog, not one of these windows: a derived window
    // decides what Esc does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TCF_Global_Form7::previewKey(QObject* watched, QKeyEvent* event)
{
    if (retyping_ || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // A key that a control ignores travels on to its parents; the window
    // sees it once, as the focused control receives it.
    const bool firstReceiver = receiver == focusWidget() || (!focusWidget() && receiver == this);
    if (receiver->window() != this || !firstReceiver)
        return false;
    const QChar typed = keyCharacter(*event);
    if (typed.isNull())
        return false;
    QChar key = typed;
    // The key stops here when the window's handler fails, as it would have
    // had the handler refused it.
    if (!runEventHandler(this, [&] { FormKeyPress(this, key); }))
        return true;
    if (key == QChar(key::kLineFeed) && isMemo(receiver)) {
        // Ctrl+Enter starts a new line in a memo, as Enter alone would
        // without the window's handling; Qt's text editors ignore it.
        retypeAs(receiver, *event, QChar(key::kEnter));
        return true;
    }
    if (key == typed)
        return false;
    if (!key.isNull())
        retypeAs(receiver, *event, key);
    return true;
}

void TCF_Global_Form7::retypeAs(QWidget* receiver, const QKeyEvent& original, QChar key)
{
    const auto [code, modifiers] = keyTyping(key);
    QKeyEvent replaced(QEvent::KeyPress, code, modifiers, QString(key), original.isAutoRepeat());
    retyping_ = true;
    QCoreApplication::sendEvent(receiver, &replaced);
    retyping_ = false;
}

void TCF_Global_Form7::FormKeyPress(QObject*, QChar& Key)
{
    if (Key != QChar(key::kEnter))
        return;
    if (auto* grid = qobject_cast<TDBGrid*>(focusWidget())) {
        const int last = grid->fieldCount() - 1;
        grid->setSelectedIndex(grid->selectedIndex() >= last ? 0 : grid->selectedIndex() + 1);
        return;
    }
    Key = QChar(key::kNone);
    focusNextChild();
}

void TCF_Global_Form7::SetFlagField(TDataSet& DataSet, const QStringList& Field, TProviderFlags Flags)
{
    for (const QString& name : Field) {
        TField& field = DataSet.fieldByName(name);
        field.setProviderFlags(Flags);
        field.setRequired(false);
    }
}

void TCF_Global_Form7::SetFlagKey(TDataSet& DataSet, const QStringList& Keys)
{
    if (Keys.isEmpty())
        return;
    const TProviderFlags keyFlags =
        ProviderFlag::pfInUpdate | ProviderFlag::pfInWhere | ProviderFlag::pfInKey;
    for (const auto& field : DataSet.fields()) {
        if (Keys.contains(field->fieldName(), Qt::CaseSensitive))
            field->setProviderFlags(keyFlags);
        else
            field->setProviderFlags(field->providerFlags() & ~TProviderFlags(ProviderFlag::pfInWhere));
    }
}

} // namespace r08
