/*
 * Picks a column's data type by scanning rules in order and returning the first rule's target
 * whose type and bounds match.
 */
#include "TypeMapping.h"

namespace r08 {

namespace {

bool within(int value, const std::optional<int>& low, const std::optional<int>& high)
{
    // A rule with precision 1 to 9 and only scaleMax 0 matches precision 5, scale 0, but not scale
    // 2.
    return (!low || value >= *low) && (!high || value <= *high);
}

} // namespace

DataType TypeMapping::map(DataType source, int precision, int scale) const
{
    for (const MappingRule& rule : rules_) {
        if (rule.source == source && within(precision, rule.precisionMin, rule.precisionMax)
            && within(scale, rule.scaleMin, rule.scaleMax))
            return rule.target;
    }
    return source;
}

} // namespace r08
