#pragma once
// Base of the records a caller hands through an asynchronous request (show records, load
// requesters) so that hooks can test what they were given with dynamic_cast. Never owned by the
// framework: the caller keeps it alive until the request has completed or been cancelled.
namespace framework {

class UserData {
public:
    virtual ~UserData() = default;
};

}  // namespace framework
