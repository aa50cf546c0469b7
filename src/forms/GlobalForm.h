#pragma once

#include "DataType.h"

#include <QDialog>
#include <QStringList>

class QFrame;

namespace r08 {

class TDataSet;
class TToolBar;

// Base of the module's application windows: a white tool-bar strip across
// the top into which derived windows put their buttons, a fixed-size window,
// and a keyboard on which Enter moves to the next field as Tab does.
//
// The window previews every key typed in it (FormKeyPress runs before the
// focused control sees the character). Enter in a plain database grid moves
// the grid's selected column instead, and the grid still receives the key.
class TCF_Global_Form7 : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget* parent = nullptr);

    // The tool-bar strip and what it is made of.
    QWidget* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QWidget* Panel_TopToolBar;
    TToolBar* ToolBar1;
    QWidget* Template_Separator1;
    QWidget* Panel_Separator_1;

    // Gives the window a fixed client area (the user cannot resize it).
    void setClientSize(int width, int height);

    // Sets the provider flags of the named fields to exactly Flags and clears
    // their required marks, in order; fails at the first name the dataset
    // lacks, with the fields before it already changed.
    void SetFlagField(TDataSet& DataSet, const QStringList& Field, TProviderFlags Flags);
    // Makes the named fields the key that locates a row (update, where, key)
    // and takes every other field out of the where clause. Names match
    // exactly; names of no field are ignored; an empty list changes nothing.
    void SetFlagKey(TDataSet& DataSet, const QStringList& Keys);

protected:
    // Sees every character typed in the window before the focused control.
    // Key is the character (see keyCharacter); setting it to the null
    // character swallows it, setting another character types that instead.
    virtual void FormKeyPress(QObject* Sender, QChar& Key);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolBarStrip();
    bool previewKey(QObject* watched, QKeyEvent* event);
    void retypeAs(QWidget* receiver, const QKeyEvent& original, QChar key);

    bool retyping_ = false;
    bool placed_ = false;
};

} // namespace r08
