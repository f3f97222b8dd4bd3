#pragma once
// The text an on-screen keypad or keyboard edits: the text of its target control
// when that is an edit (a labelled edit included) or a combo box. Any other target,
// or none, reads as empty and ignores writes. The text is handled as 8-bit text in
// the system code page, so characters the code page cannot hold are lost.
#include <QWidget>
#include <string>

std::string GetTargetText(QWidget* target);
void SetTargetText(QWidget* target, const std::string& text);

// The text without its last character (for a multi-byte code page the whole
// character, never a part of it); an empty text stays empty.
std::string WithoutLastCharacter(const std::string& text);
