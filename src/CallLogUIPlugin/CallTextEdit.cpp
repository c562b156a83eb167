#include "CallTextEdit.h"

// The context menu's actions and the copy and select-all slots are in CallTextEditMenu.cpp.

CallTextEdit::CallTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
    // Names and numbers come from the device: never interpret them as markup.
    setAcceptRichText(false);
}

CallTextEdit::~CallTextEdit() = default;
