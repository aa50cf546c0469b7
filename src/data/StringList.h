#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace r08 {

// Lines of text that can also be read and written as name=value pairs: the
// SQL text of a query, the parameters of a connection, the lines of a memo.
//
// Names compare without regard to letter case and are not trimmed: the name
// of a line is everything before its first '='. Reading an absent name gives
// an empty text; writing an empty value removes the line.
class StringList {
public:
    StringList() = default;
    explicit StringList(const QStringList& lines);

    // The whole text, lines joined by CR LF (with a CR LF after the last).
    QString text() const;
    // Replaces every line; lines may end in CR LF, LF alone or CR alone.
    void setText(const QString& text);

    int count() const { return lines_.size(); }
    bool isEmpty() const { return lines_.isEmpty(); }
    const QString& at(int index) const;
    const QString& operator[](int index) const { return at(index); }
    void replace(int index, const QString& line);
    void add(const QString& line);
    void insert(int index, const QString& line);
    void removeAt(int index);
    void clear();
    const QStringList& lines() const { return lines_; }
    void assign(const StringList& other) { setLines(other.lines_); }
    void setLines(const QStringList& lines);

    // First line whose name matches, or -1.
    int indexOfName(const QString& name) const;
    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& value);

    // Called after every change.
    void setOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

    static QStringList splitLines(const QString& text);

private:
    void changed();

    QStringList lines_;
    std::function<void()> onChange_;
};

} // namespace r08
