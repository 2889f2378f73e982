#pragma once

#include <QString>

// The longest line a box shows, in characters, and the rows of about
// kBoxRowLength characters it shows in all: a box of that text stays within
// the screen however long the text it was given.
constexpr int kBoxLineLength = 300;
constexpr int kBoxRowLength = 50;
constexpr int kBoxRows = 24;

// What a box shows of a text: each line past kBoxLineLength characters cut
// there with an ellipsis, and the lines past kBoxRows rows replaced by an
// ellipsis line; `shortened` when something was left out.
struct SBoxText
{
    QString shown;
    bool shortened = false;
};
SBoxText BoxText(const QString &text);
