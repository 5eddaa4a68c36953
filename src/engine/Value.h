#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
// Ordered so that iterating a loaded file is the same on every run.
using ValueMap = std::map<std::string, Value>;

// One node of a property list: a scalar, a list or a string-keyed map.
// Conversions never throw; text that is not a number converts to 0.
class Value {
public:
    enum class Type { None, Bool, Integer, Real, String, Vector, Map };

    Value();
    Value(bool v);
    Value(int v);
    Value(std::int64_t v);
    Value(float v);
    Value(double v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const;
    bool isNull() const { return getType() == Type::None; }

    // Numbers as shortest round-trip text, bools as "true"/"false"; empty
    // for none, vectors and maps.
    std::string asString() const;
    // Real values truncate toward zero and saturate at the type's range.
    int asInt() const;
    std::int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    // Text is true when it reads "true"/"yes" (any case) or a non-zero number.
    bool asBool() const;
    // A shared empty container when the value holds something else.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    bool operator==(const Value& other) const;

private:
    // Containers sit behind pointers because Value is incomplete inside them.
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string,
                                 std::unique_ptr<ValueVector>, std::unique_ptr<ValueMap>>;

    static Storage copyOf(const Storage& storage);

    Storage storage_;
};

} // namespace engine
