// A read-only view of one value of a parsed JSON document (scene files, templates, content data),
// so that headers can bind data without the JSON library.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A parsed JSON file. Parse errors name the file, the line and the column.
class JsonDocument {
public:
    ~JsonDocument();
    static std::shared_ptr<const JsonDocument> Parse(const std::string& text, const std::string& sourceName,
                                                     std::string* error);
    static std::shared_ptr<const JsonDocument> Load(const std::filesystem::path& file, std::string* error);
    const void* root() const { return root_; }
    const std::string& sourceName() const { return source_; }

private:
    JsonDocument() = default;
    void* root_ = nullptr;  // nlohmann::json, owned
    std::string source_;
};

class DataNode {
public:
    DataNode() = default;
    explicit DataNode(const void* json) : json_(json) {}
    static DataNode Root(const JsonDocument& doc) { return DataNode(doc.root()); }

    bool IsValid() const { return json_ != nullptr; }
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsBool() const;

    size_t Size() const;
    DataNode operator[](size_t i) const;
    // Member of an object; an invalid node when absent.
    DataNode Get(const std::string& key) const;
    bool Has(const std::string& key) const { return Get(key).IsValid(); }
    std::vector<std::string> Keys() const;

    double AsDouble(double def = 0) const;
    int64_t AsInt(int64_t def = 0) const;
    bool AsBool(bool def = false) const;
    std::string AsString(const std::string& def = "") const;
    // The value as compact JSON text.
    std::string Dump() const;
    // A short excerpt of that text, for messages.
    std::string Excerpt() const;
    // "number", "string", "array"... for error messages.
    const char* TypeName() const;

    const void* raw() const { return json_; }

private:
    const void* json_ = nullptr;
};

// JSON text of a plain value, for probes and for writing data.
std::string JsonQuote(const std::string& s);
std::string JsonNumber(double v);
// "[a,b,...]": built out of line, as GCC 12 misreads the inlined string joins of a literal list.
std::string JsonNumberList(std::initializer_list<double> values);

}  // namespace engine
