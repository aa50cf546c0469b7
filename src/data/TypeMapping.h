#pragma once

#include "DataType.h"

#include <optional>
#include <vector>

namespace r08 {

// One mapping rule: a column of the source type whose precision and scale lie
// within the bounds (inclusive; an absent bound accepts anything) becomes the
// target type.
struct MappingRule {
    DataType source;
    std::optional<int> precisionMin, precisionMax;
    std::optional<int> scaleMin, scaleMax;
    DataType target;
};

// An ordered set of rules; the first that matches decides. A column that no
// rule matches keeps the driver's type.
class TypeMapping {
public:
    TypeMapping() = default;
    explicit TypeMapping(std::vector<MappingRule> rules) : rules_(std::move(rules)) {}

    DataType map(DataType source, int precision, int scale) const;
    const std::vector<MappingRule>& rules() const { return rules_; }
    bool isEmpty() const { return rules_.empty(); }

private:
    std::vector<MappingRule> rules_;
};

} // namespace r08
