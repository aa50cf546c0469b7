#pragma once

#include "Translation.h"

#include <QString>

namespace r08::dialect {

// Collects the text of one PostgreSQL statement: words separated by single
// blanks (none after an opening parenthesis, none before a closing one or a
// comma), and the bind positions between text pieces.
class PostgresWriter {
public:
    // `pretty`: clause breaks become new lines indented by nesting depth.
    explicit PostgresWriter(bool pretty = false) : pretty_(pretty) {}

    // Text separated from what precedes it by a blank where one is needed.
    void word(QStringView text);
    // Text written right after what precedes it.
    void glue(QStringView text);
    // A bind position, spaced like a word.
    void placeholder(const Placeholder& placeholder);
    // Where a clause starts: a new line in pretty output, else a blank.
    void breakLine();
    void indent() { ++depth_; }
    void outdent() { --depth_; }

    // The statement written so far; the writer starts over.
    Statement finish(bool returnsRows);

private:
    // Writes what separates the next text, starting with `next`, from the last.
    void separate(QChar next);
    bool needsBlankBefore(QChar next) const;

    bool pretty_;
    int depth_ = 0;
    bool pendingBreak_ = false;
    QChar last_;  // the last character written (a placeholder counts as '?')
    QString piece_;
    Statement statement_;
};

} // namespace r08::dialect
