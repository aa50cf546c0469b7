/*
 * Builds the text of one statement piece by piece. word and placeholder call separate to choose
 * between a blank, a clause break or nothing. glue skips that step and cancels any pending break.
 * placeholder ends the current piece, so text pieces and bind positions alternate. finish adds the
 * last piece and resets every field, so the same writer can build the next statement.
 */
#include "PostgresWriter.h"

namespace r08::dialect {

void PostgresWriter::word(QStringView text)
{
    if (text.isEmpty())
        return;
    // Runs before last_ is updated, so spacing depends on the previous text's last character and
    // on this text's first character.
    separate(text.front());
    piece_ += text;
    last_ = text.back();
}

void PostgresWriter::glue(QStringView text)
{
    if (text.isEmpty())
        return;
    pendingBreak_ = false;
    piece_ += text;
    last_ = text.back();
}

void PostgresWriter::placeholder(const Placeholder& placeholder)
{
    // The runner writes "?::type" here: it must not stick to a name before it.
    separate(u'?');
    // Once finish adds the trailing piece, there is always one more piece than there are
    // placeholders.
    statement_.pieces.append(piece_);
    statement_.placeholders.push_back(placeholder);
    piece_.clear();
    last_ = u'?';
}

void PostgresWriter::breakLine()
{
    pendingBreak_ = true;
}

void PostgresWriter::separate(QChar next)
{
    // A break requested before anything is written is dropped, because last_ is still null. Pretty
    // output indents two blanks per depth level, so depth 2 gives four blanks.
    if (pendingBreak_ && !last_.isNull()) {
        if (pretty_) {
            piece_ += u'\n';
            piece_ += QString(depth_ * 2, u' ');
        } else {
            piece_ += u' ';
        }
    } else if (needsBlankBefore(next)) {
        piece_ += u' ';
    }
    pendingBreak_ = false;
}

bool PostgresWriter::needsBlankBefore(QChar next) const
{
    if (last_.isNull() || last_ == u'(' || last_ == u' ' || last_ == u'\n')
        return false;
    return next != u')' && next != u',';
}

Statement PostgresWriter::finish(bool returnsRows)
{
    statement_.pieces.append(piece_);
    statement_.returnsRows = returnsRows;
    Statement done = std::move(statement_);
    statement_ = Statement{};
    piece_.clear();
    last_ = QChar();
    pendingBreak_ = false;
    depth_ = 0;
    return done;
}

} // namespace r08::dialect
