#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kit {

// Any value that comes from JSON or the user defaults: dictionaries, arrays, texts, numbers,
// booleans and null. Absent is a null Value.
using Value = nlohmann::json;

}  // namespace kit

// Value.cpp compiles the JSON library's code for Value once; every other file links to it instead of
// instantiating and sanitizing the same templates again, which was most of the code the sanitizer
// build generated per file. The list holds what the application's files use most: the class, its
// parsers, iterators, containers and the commonly read and stored types.
#ifndef KIT_VALUE_EXTERN
#define KIT_VALUE_EXTERN extern
#endif

KIT_VALUE_EXTERN template class nlohmann::basic_json<>;
KIT_VALUE_EXTERN template class nlohmann::detail::json_ref<nlohmann::json>;
KIT_VALUE_EXTERN template class nlohmann::detail::serializer<nlohmann::json>;
KIT_VALUE_EXTERN template class std::vector<nlohmann::json>;
KIT_VALUE_EXTERN template class std::map<std::string, nlohmann::json, std::less<>,
                                         std::allocator<std::pair<const std::string, nlohmann::json>>>;

// Parsing from a string, a character range and a stream.
KIT_VALUE_EXTERN template class nlohmann::detail::lexer<
    nlohmann::json, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;
KIT_VALUE_EXTERN template class nlohmann::detail::parser<
    nlohmann::json, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;
KIT_VALUE_EXTERN template class nlohmann::detail::lexer<nlohmann::json,
                                                        nlohmann::detail::iterator_input_adapter<const char*>>;
KIT_VALUE_EXTERN template class nlohmann::detail::parser<nlohmann::json,
                                                         nlohmann::detail::iterator_input_adapter<const char*>>;
KIT_VALUE_EXTERN template class nlohmann::detail::lexer<nlohmann::json, nlohmann::detail::input_stream_adapter>;
KIT_VALUE_EXTERN template class nlohmann::detail::parser<nlohmann::json, nlohmann::detail::input_stream_adapter>;
KIT_VALUE_EXTERN template nlohmann::json nlohmann::json::parse<std::string&>(std::string&,
                                                                             nlohmann::json::parser_callback_t, bool,
                                                                             bool);
KIT_VALUE_EXTERN template nlohmann::json nlohmann::json::parse<const std::string&>(const std::string&,
                                                                                   nlohmann::json::parser_callback_t,
                                                                                   bool, bool);
KIT_VALUE_EXTERN template nlohmann::json nlohmann::json::parse<std::string>(std::string&&,
                                                                            nlohmann::json::parser_callback_t, bool,
                                                                            bool);

// Iterators. The mutable iterator cannot be instantiated whole (its conversion from the constant
// iterator does not compile), so it lists the members loops use.
KIT_VALUE_EXTERN template class nlohmann::detail::iter_impl<const nlohmann::json>;
KIT_VALUE_EXTERN template bool nlohmann::detail::iter_impl<const nlohmann::json>::operator==(
    const nlohmann::detail::iter_impl<const nlohmann::json>&) const;
KIT_VALUE_EXTERN template bool nlohmann::detail::iter_impl<const nlohmann::json>::operator!=(
    const nlohmann::detail::iter_impl<const nlohmann::json>&) const;
KIT_VALUE_EXTERN template nlohmann::json& nlohmann::detail::iter_impl<nlohmann::json>::operator*() const;
KIT_VALUE_EXTERN template nlohmann::json* nlohmann::detail::iter_impl<nlohmann::json>::operator->() const;
KIT_VALUE_EXTERN template nlohmann::detail::iter_impl<nlohmann::json>&
nlohmann::detail::iter_impl<nlohmann::json>::operator++();
KIT_VALUE_EXTERN template bool nlohmann::detail::iter_impl<nlohmann::json>::operator==(
    const nlohmann::detail::iter_impl<nlohmann::json>&) const;
KIT_VALUE_EXTERN template bool nlohmann::detail::iter_impl<nlohmann::json>::operator!=(
    const nlohmann::detail::iter_impl<nlohmann::json>&) const;
KIT_VALUE_EXTERN template const std::string& nlohmann::detail::iter_impl<nlohmann::json>::key() const;

// Reading and storing the common types.
KIT_VALUE_EXTERN template std::string nlohmann::json::get<std::string, std::string>() const;
KIT_VALUE_EXTERN template int nlohmann::json::get<int, int>() const;
KIT_VALUE_EXTERN template long nlohmann::json::get<long, long>() const;
KIT_VALUE_EXTERN template bool nlohmann::json::get<bool, bool>() const;
KIT_VALUE_EXTERN template double nlohmann::json::get<double, double>() const;
KIT_VALUE_EXTERN template nlohmann::json::reference nlohmann::json::operator[]<const char>(const char*);
KIT_VALUE_EXTERN template nlohmann::json::const_reference nlohmann::json::operator[]<const char>(const char*) const;
KIT_VALUE_EXTERN template nlohmann::json::basic_json(std::string&);
KIT_VALUE_EXTERN template nlohmann::json::basic_json(const std::string&);
KIT_VALUE_EXTERN template nlohmann::json::basic_json(std::string&&);
KIT_VALUE_EXTERN template nlohmann::json::basic_json(int&);
KIT_VALUE_EXTERN template nlohmann::json::basic_json(const int&);
KIT_VALUE_EXTERN template nlohmann::json::basic_json(int&&);
KIT_VALUE_EXTERN template nlohmann::json::basic_json(long&);
KIT_VALUE_EXTERN template nlohmann::json::basic_json(const long&);
KIT_VALUE_EXTERN template nlohmann::json::basic_json(long&&);
KIT_VALUE_EXTERN template nlohmann::json::basic_json(bool&);
KIT_VALUE_EXTERN template nlohmann::json::basic_json(const bool&);
KIT_VALUE_EXTERN template nlohmann::json::basic_json(bool&&);
KIT_VALUE_EXTERN template nlohmann::json::basic_json(const double&);
KIT_VALUE_EXTERN template nlohmann::json::basic_json(double&&);

#undef KIT_VALUE_EXTERN
