/*
 * Compiles a predicate format over one entity into an SQL condition and binds its arguments. The
 * constructor runs a recursive-descent Parser over the lexer's tokens. Each comparison becomes a
 * parenthesised column test with one ? and records a Slot holding the attribute's type and whether
 * it takes a list. bind walks those slots in the same order, so the arguments must follow the
 * order of %@ in the format. Parsing faults and wrong argument counts go to programmingError.
 */
#include "kit/data/CompiledPredicate.h"

#include <string_view>

#include "kit/data/ColumnCodec.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/FieldConversion.h"
#include "kit/data/PredicateLexer.h"
#include "kit/data/ProgrammingError.h"
#include "kit/data/Statement.h"
#include "kit/foundation/Log.h"

namespace kit {
namespace {

// == and != use IS and IS NOT so that a null argument tests for an unset attribute and != also
// matches rows where the attribute is unset, as the platform's predicates did.
std::string_view sqlOperator(std::string_view op) {
  // For example, name == %@ with a null argument becomes ("name" IS ?) bound to null, which
  // matches the unset rows, where = would match none.
  if (op == "==" || op == "=") return "IS";
  if (op == "!=" || op == "<>") return "IS NOT";
  if (op == "<=" || op == "=<") return "<=";
  if (op == ">=" || op == "=>") return ">=";
  return op;  // < and >
}

// An argument as the attribute's column holds it, so "8" and 8 meet the same rows.
FieldValue comparable(AttributeType type, const Value& argument) {
  // Transformable columns hold JSON text, so a non-null argument is compared as its JSON text.
  if (type == AttributeType::transformable && !argument.is_null()) return jsonText(argument);
  return fieldForAttribute(type, fieldFromValue(argument));
}

}  // namespace

// Recursive descent over: or := and (OR and)*; and := not (AND not)*; not := NOT not | primary;
// primary := ( or ) | name op %@ | name IN %@.
class CompiledPredicate::Parser {
 public:
  Parser(const EntityDescription& entity, const std::string& format, std::vector<Slot>& slots)
      : entity_(entity), format_(format), lexer_(format), slots_(slots) {
    // Loads the first token, so every parse step starts with token_ on the token it must look at.
    advance();
  }

  std::string parse() {
    std::string sql = parseOr();
    // The whole format must be consumed: in "a == %@ b", parsing stops before b and fails here.
    if (token_.kind != PredicateLexer::Kind::end) fail("unexpected \"" + std::string(token_.text) + "\"");
    return sql;
  }

 private:
  void advance() { token_ = lexer_.next(); }

  [[noreturn]] void fail(const std::string& problem) const {
    programmingError("predicate \"" + format_ + "\": " + problem + " at " + std::to_string(token_.offset));
  }

  void expect(PredicateLexer::Kind kind, std::string_view what) {
    if (token_.kind != kind) fail("expected " + std::string(what));
    advance();
  }

  std::string parseOr() {
    std::string sql = parseAnd();
    while (token_.kind == PredicateLexer::Kind::orWord) {
      advance();
      // OR joins whole AND-chains, which is the precedence SQL also gives AND and OR, so no
      // parentheses need to be added.
      sql += " OR " + parseAnd();
    }
    return sql;
  }

  std::string parseAnd() {
    std::string sql = parseNot();
    while (token_.kind == PredicateLexer::Kind::andWord) {
      advance();
      sql += " AND " + parseNot();
    }
    return sql;
  }

  std::string parseNot() {
    if (token_.kind != PredicateLexer::Kind::notWord) return parsePrimary();
    advance();
    std::string sql = "NOT ";
    // NOT takes only the next NOT or primary, so NOT a AND b negates a alone, as it does in SQL.
    return sql += parseNot();
  }

  std::string parsePrimary() {
    if (token_.kind == PredicateLexer::Kind::openParen) {
      advance();
      std::string sql = "(";
      sql += parseOr();
      sql += ")";
      expect(PredicateLexer::Kind::closeParen, "\")\"");
      return sql;
    }
    if (token_.kind != PredicateLexer::Kind::name) fail("expected an attribute name");
    const auto index = entity_.indexOf(token_.text);
    if (!index) fail("entity " + entity_.name() + " has no attribute \"" + std::string(token_.text) + "\"");
    const Attribute& attribute = entity_.attributes()[*index];
    // The column is named by the declared attribute and quoted, so an identifier that is also an
    // SQL keyword still works as a name.
    const std::string column = "\"" + attribute.name + "\"";
    advance();

    if (token_.kind == PredicateLexer::Kind::in) {
      advance();
      expect(PredicateLexer::Kind::placeholder, "%@ after IN");
      slots_.push_back({attribute.type, true});
      // The list is bound as one JSON array text, so IN takes a single ? whatever its length;
      // json_each unpacks that text into rows.
      return "(" + column + " IN (SELECT value FROM json_each(?)))";
    }
    if (token_.kind != PredicateLexer::Kind::comparison) fail("expected a comparison after " + attribute.name);
    const std::string_view op = sqlOperator(token_.text);
    advance();
    expect(PredicateLexer::Kind::placeholder, "%@ after the comparison");
    slots_.push_back({attribute.type, false});
    return "(" + column + " " + std::string(op) + " ?)";
  }

  const EntityDescription& entity_;
  const std::string& format_;
  PredicateLexer lexer_;
  PredicateLexer::Token token_;
  std::vector<Slot>& slots_;
};

CompiledPredicate::CompiledPredicate(const EntityDescription& entity, const std::string& format) : format_(format) {
  if (format.find_first_not_of(" \t\r\n") == std::string::npos) return;
  sql_ = Parser(entity, format_, slots_).parse();
}

int CompiledPredicate::bind(Statement& statement, int index, const std::vector<Value>& arguments) const {
  if (arguments.size() != slots_.size()) {
    programmingError("predicate \"" + format_ + "\" takes " + std::to_string(slots_.size()) + " arguments, got " +
                     std::to_string(arguments.size()));
  }
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    const Value& argument = arguments[i];
    if (slot.isList) {
      if (!argument.is_array()) programmingError("predicate \"" + format_ + "\": the argument of IN must be an array");
      Value list = Value::array();
      // Each element is converted as the attribute's column holds it and then turned back into a
      // JSON value, so ["8"] for an integer attribute meets 8.
      for (const auto& element : argument) list.push_back(valueOfField(viewOf(comparable(slot.type, element))));
      statement.bindTextCopy(index++, jsonText(list));
      continue;
    }
    if (argument.is_structured() && slot.type != AttributeType::transformable) {
      log("store: predicate \"", format_, "\" compares an attribute with a list or dictionary, as JSON text");
    }
    // The text is copied because the converted value is a temporary that ends before the statement
    // runs.
    bindField(statement, index++, viewOf(comparable(slot.type, argument)), true);
  }
  return index;
}

}  // namespace kit
