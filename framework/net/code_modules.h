#pragma once
// Lum::CodeModules: the code modules compiled into the program, in registration order, each with its types
// (Lum::CodeType) described for lookup by name: constructors, methods, fields and properties with their
// visibility, static or instance, and parameter types. The hot-update loader reaches game code through it.
//
//   auto module = std::make_shared<Lum::CodeModule>("GameHotfix 1.0.0");
//   module->Type<Shop>("GameHotfix.Shop")
//       .Base<ShopBase>()
//       .Constructor<>()
//       .Constructor<int>()
//       .Method("Open", &Shop::Open)
//       .Static("Count", &Shop::Count)
//       .Field("coins", &Shop::coins, Lum::Visibility::NonPublic)
//       .Property("Level", &Shop::Level, &Shop::SetLevel);
//   Lum::CodeModules::Register(module);                  // a module of the same full name is replaced
//
// Values travel as std::any. An instance is a Lum::CodeInstance: the object (shared) and its CodeType.
// A parameter of type std::any accepts any value (an empty one too); any other parameter takes exactly its
// type. Registration runs at start-up on the main thread; lookups are main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Lum {

// Lookup scopes, as a bit set.
enum class LookupFlags : std::uint32_t {
    None = 0,
    Instance = 1u << 0,
    Static = 1u << 1,
    Public = 1u << 2,
    NonPublic = 1u << 3,
    GetField = 1u << 4,
    SetField = 1u << 5,
    GetProperty = 1u << 6,
    SetProperty = 1u << 7,
    InvokeMethod = 1u << 8,
};
constexpr LookupFlags operator|(LookupFlags a, LookupFlags b) {
    return static_cast<LookupFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr LookupFlags operator&(LookupFlags a, LookupFlags b) {
    return static_cast<LookupFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(LookupFlags set, LookupFlags flag) {
    return (set & flag) != LookupFlags::None;
}

enum class Visibility { Public, NonPublic };

using CodeArgs = std::vector<std::any>;
class CodeType;

struct CodeInstance {
    std::shared_ptr<void> object;
    std::shared_ptr<const CodeType> type;
};

// Whether `args` fit `parameters` (count, and each type; std::any takes anything).
bool ArgumentsFit(const std::vector<std::type_index>& parameters, const CodeArgs& args);

struct CodeConstructor {
    std::vector<std::type_index> parameters;
    bool isPublic = true;
    std::function<std::shared_ptr<void>(const CodeArgs&)> make;
};

struct CodeMethod {
    std::string name;
    bool isStatic = false;
    bool isPublic = true;
    std::vector<std::type_index> parameters;
    // `self` is the object for an instance method, null for a static one.
    std::function<std::any(void* self, const CodeArgs&)> invoke;
};

// A field or a property: both get and set through the object.
struct CodeMember {
    std::string name;
    bool isProperty = false;
    bool isPublic = true;
    std::function<std::any(void* self)> get;
    std::function<void(void* self, const std::any&)> set;  // empty for a read-only property
};

class CodeType : public std::enable_shared_from_this<CodeType> {
  public:
    CodeType(std::string name, std::type_index cppType) : name_(std::move(name)), cppType_(cppType) {}

    const std::string& name() const { return name_; }
    std::type_index cppType() const { return cppType_; }
    const std::vector<CodeConstructor>& constructors() const { return constructors_; }
    const std::vector<CodeMethod>& methods() const { return methods_; }
    const std::vector<CodeMember>& members() const { return members_; }
    // The registered bases' C++ types, in registration order.
    std::vector<std::type_index> bases() const;

    // The object as std::shared_ptr<T> in a std::any, for T the type itself or a registered base; empty
    // for any other T.
    std::any Cast(std::type_index target, const std::shared_ptr<void>& object) const;

    void AddConstructor(CodeConstructor constructor) { constructors_.push_back(std::move(constructor)); }
    void AddMethod(CodeMethod method) { methods_.push_back(std::move(method)); }
    void AddMember(CodeMember member) { members_.push_back(std::move(member)); }
    void AddBase(std::type_index base, std::function<std::any(const std::shared_ptr<void>&)> cast) {
        bases_.push_back({base, std::move(cast)});
    }

  private:
    struct BaseCast {
        std::type_index type;
        std::function<std::any(const std::shared_ptr<void>&)> cast;
    };
    std::string name_;
    std::type_index cppType_;
    std::vector<CodeConstructor> constructors_;
    std::vector<CodeMethod> methods_;
    std::vector<CodeMember> members_;
    std::vector<BaseCast> bases_;
};

namespace code_detail {

template <class A>
decltype(auto) Arg(const std::any& value) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, std::any>)
        return static_cast<const std::any&>(value);
    else
        return std::any_cast<const D&>(value);
}

template <class A>
std::type_index ParameterType() {
    return std::type_index(typeid(std::remove_cvref_t<A>));
}

template <class R, class Call>
std::any Result(Call&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        return {};
    } else {
        return std::any(call());
    }
}

}  // namespace code_detail

// Describes a C++ class T as a CodeType.
template <class T>
class CodeTypeBuilder {
  public:
    explicit CodeTypeBuilder(std::shared_ptr<CodeType> type) : type_(std::move(type)) {}

    template <class B>
    CodeTypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        type_->AddBase(typeid(B), [](const std::shared_ptr<void>& object) {
            return std::any(std::shared_ptr<B>(std::static_pointer_cast<T>(object)));
        });
        return *this;
    }

    template <class... A>
    CodeTypeBuilder& Constructor(Visibility visibility = Visibility::Public) {
        type_->AddConstructor({{code_detail::ParameterType<A>()...}, visibility == Visibility::Public,
                               [](const CodeArgs& args) -> std::shared_ptr<void> {
                                   return Make<A...>(args, std::index_sequence_for<A...>{});
                               }});
        return *this;
    }

    template <class R, class... A>
    CodeTypeBuilder& Method(std::string name, R (T::*method)(A...), Visibility visibility = Visibility::Public) {
        AddInstanceMethod<R, A...>(std::move(name), visibility, [method](T& self, auto&&... a) -> R {
            return (self.*method)(std::forward<decltype(a)>(a)...);
        });
        return *this;
    }
    template <class R, class... A>
    CodeTypeBuilder& Method(std::string name, R (T::*method)(A...) const,
                            Visibility visibility = Visibility::Public) {
        AddInstanceMethod<R, A...>(std::move(name), visibility, [method](T& self, auto&&... a) -> R {
            return (self.*method)(std::forward<decltype(a)>(a)...);
        });
        return *this;
    }

    template <class R, class... A>
    CodeTypeBuilder& Static(std::string name, R (*function)(A...), Visibility visibility = Visibility::Public) {
        type_->AddMethod({std::move(name), true, visibility == Visibility::Public,
                          {code_detail::ParameterType<A>()...},
                          [function](void*, const CodeArgs& args) {
                              return CallStatic<R, A...>(function, args, std::index_sequence_for<A...>{});
                          }});
        return *this;
    }

    template <class M>
    CodeTypeBuilder& Field(std::string name, M T::*field, Visibility visibility = Visibility::Public) {
        type_->AddMember({std::move(name), false, visibility == Visibility::Public,
                          [field](void* self) { return std::any(static_cast<T*>(self)->*field); },
                          [field](void* self, const std::any& value) {
                              static_cast<T*>(self)->*field = std::any_cast<const M&>(value);
                          }});
        return *this;
    }

    template <class M, class S>
    CodeTypeBuilder& Property(std::string name, M (T::*getter)() const, void (T::*setter)(S),
                              Visibility visibility = Visibility::Public) {
        using V = std::remove_cvref_t<S>;
        type_->AddMember({std::move(name), true, visibility == Visibility::Public,
                          [getter](void* self) { return std::any((static_cast<T*>(self)->*getter)()); },
                          [setter](void* self, const std::any& value) {
                              (static_cast<T*>(self)->*setter)(std::any_cast<const V&>(value));
                          }});
        return *this;
    }

  private:
    template <class... A, std::size_t... I>
    static std::shared_ptr<void> Make(const CodeArgs& args, std::index_sequence<I...>) {
        return std::make_shared<T>(code_detail::Arg<A>(args[I])...);
    }

    template <class R, class... A, std::size_t... I>
    static std::any CallStatic(R (*function)(A...), const CodeArgs& args, std::index_sequence<I...>) {
        return code_detail::Result<R>([&]() -> R { return function(code_detail::Arg<A>(args[I])...); });
    }

    template <class R, class... A, class Call>
    void AddInstanceMethod(std::string name, Visibility visibility, Call call) {
        type_->AddMethod({std::move(name), false, visibility == Visibility::Public,
                          {code_detail::ParameterType<A>()...},
                          [call](void* self, const CodeArgs& args) {
                              return Invoke<R, A...>(call, *static_cast<T*>(self), args,
                                                     std::index_sequence_for<A...>{});
                          }});
    }

    template <class R, class... A, class Call, std::size_t... I>
    static std::any Invoke(const Call& call, T& self, const CodeArgs& args, std::index_sequence<I...>) {
        return code_detail::Result<R>([&]() -> R { return call(self, code_detail::Arg<A>(args[I])...); });
    }

    std::shared_ptr<CodeType> type_;
};

class CodeModule {
  public:
    explicit CodeModule(std::string fullName) : fullName_(std::move(fullName)) {}

    const std::string& fullName() const { return fullName_; }
    const std::vector<std::shared_ptr<const CodeType>>& types() const { return types_; }
    std::shared_ptr<const CodeType> FindType(std::string_view name) const;

    template <class T>
    CodeTypeBuilder<T> Type(std::string name) {
        auto type = std::make_shared<CodeType>(std::move(name), typeid(T));
        type->AddBase(typeid(T), [](const std::shared_ptr<void>& object) {
            return std::any(std::static_pointer_cast<T>(object));
        });
        types_.push_back(type);
        return CodeTypeBuilder<T>(type);
    }

  private:
    std::string fullName_;
    std::vector<std::shared_ptr<const CodeType>> types_;
};

class CodeModules {
  public:
    CodeModules() = delete;

    // A module whose full name is already registered takes that one's place.
    static void Register(std::shared_ptr<const CodeModule> module);
    static void Unregister(std::string_view fullName);
    static const std::vector<std::shared_ptr<const CodeModule>>& All();
    // The first module whose full name contains `part`; null when none does.
    static std::shared_ptr<const CodeModule> FindContaining(std::string_view part);
};

// Registers the framework core's own module ("orvcore 1.0.0").
void RegisterCoreCodeModule();

}  // namespace Lum

struct CoreDLLName {
    static constexpr const char* ORV_CORE_DLL = "orvcore";
};
