/*
 * Wraps the JSON library behind an untyped pointer: JsonDocument parses and owns the tree, and
 * DataNode reads values in it without owning them. A node must therefore not outlive its document.
 * Missing members and wrong types give an invalid node or the caller's default instead of an
 * exception, so lookups can be chained and checked once at the end.
 */
#include "engine/data/DataNode.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/JsonText.h"

namespace engine {

using nlohmann::json;

namespace {
// Dereferences without a check, so callers test json_ for null first.
const json& J(const void* p) {
    return *static_cast<const json*>(p);
}
}  // namespace

// The cast back to json is what makes delete run the tree's destructor.
JsonDocument::~JsonDocument() { delete static_cast<json*>(root_); }

std::shared_ptr<const JsonDocument> JsonDocument::Parse(const std::string& text, const std::string& sourceName,
                                                        std::string* error) {
    auto j = std::make_unique<json>();
    JsonError reason;
    if (!ParseJsonText(text, *j, reason)) {
        if (error) *error = sourceName + ": " + reason.ToString();
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it. The tree stays in the unique_ptr
    // until the parse has succeeded, and a failed parse frees it.
    auto doc = std::shared_ptr<JsonDocument>(new JsonDocument());
    doc->root_ = j.release();
    doc->source_ = sourceName;
    return doc;
}

std::shared_ptr<const JsonDocument> JsonDocument::Load(const std::filesystem::path& file, std::string* error) {
    // Binary mode passes the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot be read";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file.string(), error);
}

// True for an absent value as well as for a JSON null; IsValid() tells the two apart.
bool DataNode::IsNull() const { return !json_ || J(json_).is_null(); }
bool DataNode::IsObject() const { return json_ && J(json_).is_object(); }
bool DataNode::IsArray() const { return json_ && J(json_).is_array(); }
bool DataNode::IsString() const { return json_ && J(json_).is_string(); }
bool DataNode::IsNumber() const { return json_ && J(json_).is_number(); }
// Goes by how the number was parsed: 2 is an integer, 2.0 is not.
bool DataNode::IsInteger() const { return json_ && J(json_).is_number_integer(); }
bool DataNode::IsBool() const { return json_ && J(json_).is_boolean(); }

size_t DataNode::Size() const {
    if (!json_) return 0;
    const json& j = J(json_);
    return j.is_array() || j.is_object() ? j.size() : 0;
}

DataNode DataNode::operator[](size_t i) const {
    if (!IsArray() || i >= J(json_).size()) return DataNode();
    return DataNode(&J(json_)[i]);
}

DataNode DataNode::Get(const std::string& key) const {
    if (!IsObject()) return DataNode();
    const json& j = J(json_);
    auto it = j.find(key);
    return it == j.end() ? DataNode() : DataNode(&*it);
}

// Keys come sorted, not in file order, as the library's default object is a std::map.
std::vector<std::string> DataNode::Keys() const {
    std::vector<std::string> out;
    if (IsObject())
        for (auto it = J(json_).begin(); it != J(json_).end(); ++it) out.push_back(it.key());
    return out;
}

double DataNode::AsDouble(double def) const {
    if (IsNumber()) return J(json_).get<double>();
    if (IsBool()) return J(json_).get<bool>() ? 1 : 0;
    return def;
}
int64_t DataNode::AsInt(int64_t def) const {
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
    // Saturated, never wrapped: a value too large for 64 bits reads as the largest one, so a
    // later range check sees it as too large rather than as some other number.
    if (json_ && J(json_).is_number_unsigned()) {
        const uint64_t u = J(json_).get<uint64_t>();
        return u > static_cast<uint64_t>(kMost) ? kMost : static_cast<int64_t>(u);
    }
    if (IsInteger()) return J(json_).get<int64_t>();
    if (IsNumber()) {
        const double d = J(json_).get<double>();
        if (std::isnan(d)) return def;
        // 2^63 is exact as a double but one more than int64_t holds, hence >=. -2^63 does fit, so
        // the lower test is a strict <. Infinities are caught here too, before llround.
        if (d >= 0x1p63) return kMost;
        if (d < -0x1p63) return kLeast;
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        return static_cast<int64_t>(std::llround(d));
    }
    if (IsBool()) return J(json_).get<bool>() ? 1 : 0;
    return def;
}
bool DataNode::AsBool(bool def) const {
    if (IsBool()) return J(json_).get<bool>();
    // Compared as a double, so 0.5 counts as true rather than being cut to 0.
    if (IsNumber()) return J(json_).get<double>() != 0;
    return def;
}
std::string DataNode::AsString(const std::string& def) const {
    return IsString() ? J(json_).get<std::string>() : def;
}
std::string DataNode::Dump() const { return json_ ? J(json_).dump() : "null"; }
std::string DataNode::Excerpt() const {
    return json_ ? JsonExcerpt(J(json_)) : "null";
}

const char* DataNode::TypeName() const {
    // Lets messages tell an absent value from a JSON null, which reads "null".
    if (!json_) return "nothing";
    return J(json_).type_name();
}

std::string JsonQuote(const std::string& s) { return json(s).dump(); }

std::string JsonNumber(double v) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(v)) return "null";
    return json(v).dump();
}

std::string JsonNumberList(std::initializer_list<double> values) {
    std::string out = "[";
    for (double v : values) {
        // A size above 1 means a number already follows the bracket, so no comma leads the list;
        // no values give "[]".
        if (out.size() > 1) out += ',';
        out += JsonNumber(v);
    }
    out += ']';
    return out;
}

}  // namespace engine
