#pragma once

#include "Error.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

namespace r08::dialect {

// A bind position in a statement sent to the server.
struct Placeholder {
    // Bind name as written in the source text, without the colon (":Chave" ->
    // "Chave"). Names match without regard to case; every placeholder with the
    // same name takes the same value.
    QString name;
    // A value that the translation binds itself instead of a caller's
    // parameter (the password of SET ROLE ... IDENTIFIED BY). It is a secret:
    // never print or log it. A statement that holds one reaches PostgreSQL
    // through the extended protocol, the value apart from the text.
    std::optional<QString> fixedValue;
};

// One statement for the server: text pieces around bind positions.
struct Statement {
    QStringList pieces;                     // always placeholders.size() + 1 pieces
    std::vector<Placeholder> placeholders;
    bool returnsRows = false;               // a query (SELECT / WITH)

    // The text with every bind position written by `marker`.
    QString compose(const std::function<QString(const Placeholder&)>& marker) const;
    // True when a placeholder carries a fixed (secret) value.
    bool carriesSecret() const;
};

// What one source text becomes: one statement, or several run in order (an
// anonymous block of calls, SET ROLE ... IDENTIFIED BY).
struct Translation {
    std::vector<Statement> statements;
    // The statements run as one transaction: all of them take effect or,
    // when one fails, none does.
    bool oneTransaction = false;
};

// A source text that cannot be read. The message names the position; it never
// repeats the text of a statement that carries a password.
class TranslationError : public Error {
public:
    TranslationError(const QString& message, int offset, int line, int column);

    // The error for a fault at `offset` of `source`: the message names the
    // line and column, then says what is wrong (`what` never quotes a text
    // that may carry a password).
    static TranslationError at(QStringView source, int offset, const QString& what);

    int offset() const { return offset_; }  // 0-based character offset
    int line() const { return line_; }      // 1-based
    int column() const { return column_; }  // 1-based

private:
    int offset_;
    int line_;
    int column_;
};

} // namespace r08::dialect
