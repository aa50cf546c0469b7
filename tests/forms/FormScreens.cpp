// forms_screens OUTDIR: writes PNG pictures of the form framework's windows
// (the printable window, the preview on the engine's sample report at page
// width and at whole page, the numeric edit control with and without the
// focus, the date box's calendar dropped down) so that a person can look
// at them.
#include "DateEdit.h"
#include "NumEdit.h"
#include "PreviewForm.h"
#include "PrintForm.h"
#include "SampleReport.h"
#include "TppReport.h"
#include "WindowPicture.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace r08;

namespace {

// Prints "ok" or "FALHOU" with the path for each picture and returns the result, so main can
// report a failure in any of them.
bool save(QWidget* widget, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    const bool ok = test::windowPicture(widget).save(path);
    std::printf("%s %s\n", ok ? "ok" : "FALHOU", qPrintable(path));
    return ok;
}

// On a platform that never reports the window as active, this only warns and the picture is still
// taken.
void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        std::fprintf(stderr, "aviso: a janela não ficou ativa\n");
}

bool shootPrintForm(const QDir& folder)
{
    TCF_Print_Form7 window;
    window.setWindowTitle(QStringLiteral("Relatório de exemplo"));
    // The label and edit are parented to the window, which deletes them, and they give the form
    // some content to show.
    auto* label = new QLabel(QStringLiteral("Data do Abate"), &window);
    label->setGeometry(20, 80, 80, 13);
    auto* edit = new QLineEdit(QStringLiteral("17/05/2024"), &window);
    edit->setGeometry(110, 76, 105, 21);
    showActive(&window);
    return save(&window, folder, QStringLiteral("print-form.png"));
}

bool shootPreview(const QDir& folder)
{
    sample::SampleReport sample;
    TCF_Preview7 preview;
    bool ok = false;
    // Execute enters its own loop, so the pictures are taken from a queued call that first waits
    // for the report to be generated.
    QTimer::singleShot(0, &preview, [&] {
        if (!QTest::qWaitFor([&] { return preview.Executed; }))
            std::fprintf(stderr, "aviso: o relatório não foi gerado\n");
        preview.showNormal();
        preview.resize(1100, 720);
        // The short waits let the resized and rezoomed preview repaint before it is pictured.
        QTest::qWait(50);
        ok = save(&preview, folder, QStringLiteral("preview-page-width.png"));
        const int whole = preview.AdrockComboBox1->findText(QStringLiteral("Página Inteira"));
        preview.AdrockComboBox1->setCurrentIndex(whole);
        // setCurrentIndex alone does not emit activated, which Qt emits only for user choices, so
        // it is emitted by hand to make the preview rezoom.
        Q_EMIT preview.AdrockComboBox1->activated(whole);
        QTest::qWait(50);
        // The save runs before && ok, so the second picture is taken even if the first failed.
        ok = save(&preview, folder, QStringLiteral("preview-whole-page.png")) && ok;
        preview.close();
    });
    preview.Execute(*sample.report());
    return ok;
}

bool shootNumEdit(const QDir& folder)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Campo numérico"));
    window.resize(260, 70);
    auto* label = new QLabel(QStringLiteral("Valor"), &window);
    label->setGeometry(12, 14, 40, 20);
    auto* edit = new TNumEdit(&window);
    edit->setGeometry(60, 12, 140, 24);
    edit->setValue(12345.678);
    // The second edit holds the focus for the unfocused picture; TabFocusReason then moves the
    // focus as a Tab key would.
    auto* other = new QLineEdit(&window);
    other->setGeometry(60, 40, 140, 22);
    showActive(&window);
    other->setFocus();
    bool ok = save(&window, folder, QStringLiteral("numedit-unfocused.png"));
    edit->setFocus(Qt::TabFocusReason);
    ok = save(&window, folder, QStringLiteral("numedit-focused.png")) && ok;
    return ok;
}

// The calendar as Alt+Down drops it down from a date box.
bool shootDateCalendar(const QDir& folder)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Data"));
    window.resize(260, 60);
    auto* box = new TDateEdit(&window);
    box->setGeometry(12, 12, 120, 22);
    box->setText(QStringLiteral("10/05/2024"));
    showActive(&window);
    box->lineEdit()->setFocus();
    QTest::keyClick(box->lineEdit(), Qt::Key_Down, Qt::AltModifier);
    auto* calendar = qobject_cast<QCalendarWidget*>(QApplication::activePopupWidget());
    // No popup after Alt+Down counts as a failed picture.
    if (!calendar)
        return false;
    QTest::qWait(50);
    const bool ok = save(calendar, folder, QStringLiteral("date-calendar.png"));
    calendar->close();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used only when none is set, so a caller may still pick a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The argument count is checked after QApplication has taken out the arguments Qt recognises.
    if (argc != 2) {
        std::fprintf(stderr, "uso: forms_screens PASTA\n");
        return 2;
    }
    // The default locale is Brazilian Portuguese, so pictures do not depend on the machine's
    // language.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCursor::setPos(5000, 5000);  // no button drawn as under the mouse
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "não foi possível criar a pasta %s\n", argv[1]);
        return 1;
    }
    // The non-short-circuit & runs all four shots even when an earlier one fails.
    const bool ok = shootPrintForm(folder) & shootPreview(folder) & shootNumEdit(folder) & shootDateCalendar(folder);
    return ok ? 0 : 1;
}
