#pragma once

// Whether two styles agree on one of their values: both leave it undefined, or both define it
// with the same value.
template <typename Value>
bool definedValueAlike(bool defined, const Value &value, bool otherDefined, const Value &otherValue)
{
    return defined == otherDefined && (!defined || value == otherValue);
}
