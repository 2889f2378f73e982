#pragma once

#include <QLatin1String>
#include <QString>
#include <QTextStream>

// Input-file text gathered in memory and handed to the text stream in one
// piece: appending is far cheaper than a stream write per word, and a zone
// block is written word by word.
class CInputTextBuffer
{
public:
    CInputTextBuffer &operator<<(const QString &text)
    {
        m_Text += text;
        return *this;
    }
    CInputTextBuffer &operator<<(QLatin1String text)
    {
        m_Text += text;
        return *this;
    }
    CInputTextBuffer &operator<<(const char *text) { return *this << QLatin1String(text); }
    CInputTextBuffer &operator<<(char c)
    {
        m_Text += QLatin1Char(c);
        return *this;
    }
    // Decimal, without a text of its own.
    CInputTextBuffer &operator<<(qint64 value);
    CInputTextBuffer &operator<<(int value) { return *this << qint64(value); }

    // The text so far; the buffer is left empty.
    QString TakeText()
    {
        QString text;
        text.swap(m_Text);
        return text;
    }
    // Writes the text to the stream and empties the buffer.
    void FlushTo(QTextStream &out)
    {
        out << m_Text;
        m_Text.clear();
    }

private:
    QString m_Text;
};
