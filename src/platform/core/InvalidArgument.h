// The one exception of the program: an impossible state or an index outside an array.
// It is caught at every event, command and paint entry point.
#pragma once

#include <stdexcept>
#include <string>

class InvalidArgument : public std::invalid_argument {
public:
    explicit InvalidArgument(const std::string& what) : std::invalid_argument(what) {}
};
