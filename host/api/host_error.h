#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace tavimo::host {

// Every host operation may fail. It then throws HostError (or another std::exception);
// what() is the host's description of the failure, the text a user reads after the
// caller's fixed prefix ("AddRastersMapAlgb: ", "Calculate result map: ", ...).
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // True when the user cancelled a long host operation (the Cancel of its progress
    // window): no failure to report, the caller goes back to where the user was.
    virtual bool cancelled() const { return false; }
};

// A cancel by the user, for hosts without an error type of their own that says so.
class HostCancelled : public HostError {
public:
    using HostError::HostError;
    bool cancelled() const override { return true; }
};

// The root of every object a host hands out. Objects are counted references
// (std::shared_ptr); "viewing an object as another interface" is a dynamic cast.
class IHostObject {
public:
    virtual ~IHostObject() = default;
};

// Views a host object as interface T, or fails as a host call does, naming what was
// expected ("the document is not a map document").
template <typename T, typename From>
std::shared_ptr<T> queryInterface(const std::shared_ptr<From>& object, const char* whatIsExpected)
{
    auto viewed = std::dynamic_pointer_cast<T>(object);
    if (!viewed) {
        throw HostError(object ? std::string("The object is not ") + whatIsExpected
                               : std::string("No object where ") + whatIsExpected + " was expected");
    }
    return viewed;
}

} // namespace tavimo::host
