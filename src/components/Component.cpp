#include "Component.h"

#include <algorithm>
#include <cstdio>

namespace {
std::function<void(std::exception_ptr)> eventExceptionHandler;

void ReportToStderr(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unknown error\n");
    }
}
}  // namespace

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner), loading_(AOwner && AOwner->loading_)
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_) {
        auto& siblings = owner_->components_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::SetName(const std::string& AName)
{
    if (owner_ && !AName.empty() && AName != name_ && owner_->FindComponent(AName))
        throw EComponentError("A component named " + AName + " already exists");
    name_ = AName;
    Renamed();
}

TComponent* TComponent::FindComponent(const std::string& AName) const
{
    for (TComponent* c : components_)
        if (c->name_ == AName)
            return c;
    return nullptr;
}

void TComponent::DestroyComponents()
{
    while (!components_.empty())
        delete components_.back();  // its destructor takes it off the list
}

void DispatchEvent(const std::function<void()>& code)
{
    try {
        code();
    } catch (...) {
        const auto error = std::current_exception();
        if (eventExceptionHandler)
            eventExceptionHandler(error);
        else
            ReportToStderr(error);
    }
}

void SetEventExceptionHandler(std::function<void(std::exception_ptr)> handler)
{
    eventExceptionHandler = std::move(handler);
}
