#include "kit/foundation/PropertyList.h"

#include <charconv>
#include <cstdint>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

#include "kit/foundation/Files.h"

namespace kit {
namespace {

constexpr const char* doctype =
    "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";

Error fault(std::string description) { return Error::described("PropertyList", std::move(description)); }

Failure<Error> faultAt(const pugi::xml_node& node, const std::string& message) {
  return failure(fault(message + " at byte " + std::to_string(node.offset_debug())));
}

Result<Value> readValue(const pugi::xml_node& node);

Result<Value> readDict(const pugi::xml_node& node) {
  Value dict = Value::object();
  for (auto child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string_view(child.name()) != "key") return faultAt(child, "<dict> expects <key>");
    auto valueNode = child.next_sibling();
    while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
    if (!valueNode) return faultAt(child, "key \"" + std::string(child.text().get()) + "\" has no value");
    dict[child.text().get()] = KIT_TRY(readValue(valueNode));
    child = valueNode;
  }
  return dict;
}

Result<Value> readArray(const pugi::xml_node& node) {
  Value array = Value::array();
  for (auto child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    array.push_back(KIT_TRY(readValue(child)));
  }
  return array;
}

// The element's whole text as a number of type T.
template <class T>
Result<Value> readNumber(const pugi::xml_node& node, const char* kind) {
  std::string_view text = node.text().get();
  T number = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
    return faultAt(node, "\"" + std::string(text) + "\" is not " + kind);
  }
  return Value(number);
}

Result<Value> readValue(const pugi::xml_node& node) {
  std::string_view name = node.name();
  if (name == "dict") return readDict(node);
  if (name == "array") return readArray(node);
  if (name == "string") return Value(node.text().get());
  if (name == "true") return Value(true);
  if (name == "false") return Value(false);
  if (name == "integer") return readNumber<std::int64_t>(node, "an integer");
  if (name == "real") return readNumber<double>(node, "a number");
  return faultAt(node, "unsupported element <" + std::string(name) + ">");
}

Result<void> writeValue(pugi::xml_node parent, const Value& value) {
  switch (value.type()) {
    case Value::value_t::object: {
      auto dict = parent.append_child("dict");
      for (const auto& [key, item] : value.items()) {
        dict.append_child("key").text().set(key.c_str());
        KIT_TRY(writeValue(dict, item));
      }
      return {};
    }
    case Value::value_t::array: {
      auto array = parent.append_child("array");
      for (const auto& item : value) {
        KIT_TRY(writeValue(array, item));
      }
      return {};
    }
    case Value::value_t::string:
      parent.append_child("string").text().set(value.get_ref<const std::string&>().c_str());
      return {};
    case Value::value_t::boolean: parent.append_child(value.get<bool>() ? "true" : "false"); return {};
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned: parent.append_child("integer").text().set(value.dump().c_str()); return {};
    case Value::value_t::number_float: {
      char buffer[32];
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
      parent.append_child("real").text().set(std::string(buffer, ec == std::errc() ? end : buffer).c_str());
      return {};
    }
    default: return failure(fault("a property list cannot hold a null value"));
  }
}

}  // namespace

Result<Value> parsePropertyList(std::string_view xml) {
  pugi::xml_document document;
  auto result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                                     pugi::encoding_utf8);
  if (!result) {
    return failure(
        fault(std::string("not XML: ") + result.description() + " at byte " + std::to_string(result.offset)));
  }
  auto plist = document.document_element();
  if (std::string_view(plist.name()) != "plist") {
    return failure(fault("the root element is <" + std::string(plist.name()) + ">, not <plist>"));
  }
  auto root = plist.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
  if (!root) return failure(fault("<plist> holds no value"));
  return readValue(root);
}

Result<Value> readPropertyList(const std::filesystem::path& file) {
  const auto data = readFileOrError(file);
  if (!data) return failure(fault(file.string() + ": " + data.error().description));
  auto value = parsePropertyList(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
  if (!value) return failure(fault(file.string() + ": " + value.error().description));
  return value;
}

Result<std::string> serializePropertyList(const Value& value) {
  pugi::xml_document document;
  auto declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  document.append_child(pugi::node_doctype).set_value(doctype);
  auto plist = document.append_child("plist");
  plist.append_attribute("version") = "1.0";
  KIT_TRY(writeValue(plist, value));
  std::ostringstream out;
  document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

Result<void> writePropertyList(const std::filesystem::path& file, const Value& value) {
  auto xml = serializePropertyList(value);
  if (!xml) return failure(fault(file.string() + ": " + xml.error().description));
  if (const auto written = writeFileAtomically(file, *xml); !written) {
    return failure(fault(file.string() + ": " + written.error().description));
  }
  return {};
}

}  // namespace kit
