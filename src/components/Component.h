// The base of the component layer: objects, owned and named components, click events and the guard
// through which every event reaches program code. No platform type appears here.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler: the component that raised the event is passed as Sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Raised by the component layer itself, for instance by a layout that names something unknown.
class EComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A named object that owns the components created with it as owner and destroys them with itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& AName);

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int Index) const { return components_.at(Index); }
    TComponent* FindComponent(const std::string& AName) const;

    // True while the layout that creates the component is applied; a component created with a
    // loading owner starts out loading too.
    bool Loading() const { return loading_; }
    // The layout is complete: the component leaves its loading state.
    virtual void Loaded() { loading_ = false; }

protected:
    void BeginLoading() { loading_ = true; }
    // Destroys the owned components, the last created first.
    void DestroyComponents();
    virtual void Renamed() {}

private:
    TComponent* owner_;
    std::string name_;
    std::vector<TComponent*> components_;
    bool loading_ = false;
};

// Runs program code on behalf of an event, so that an exception it raises is reported by the
// installed handler and never unwinds through the event loop.
void DispatchEvent(const std::function<void()>& code);

// Who reports exceptions that escape event handlers (the application's error display). Without one,
// they are written to standard error.
void SetEventExceptionHandler(std::function<void(std::exception_ptr)> handler);
