// The Lua wrapper of an editor command, made from the command body's own signature.
//
// A body takes its arguments as `const char *` (s), `int32_t` (i), `float` (f) and `bool` (b), in the
// order of its name's signature suffix, and returns `void` (no results), a new `char *` result text
// that the wrapper converts by the result letters and frees, or, for the few commands that hand their
// value to Lua directly, an `int32_t` or a `bool`. QVX_COMMAND(body) checks at compile time that the
// body's parameters agree with its name and gives the wrapper as a plain lua_CFunction.
#pragma once

#include <cmath>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "editor/command_signature.h"
#include "mesh/mesh_globals.h"
#include "runtime/lua/script_args.h"

// Pushes the values of a result text by the result letters (one value per letter; a text with fewer
// items repeats its last item) and frees the text; returns the number of values pushed.
int qvx7_PushResultString(lua_State *L, const char *resultLetters, char *result);
// The same for a command whose empty result text says that there is nothing to give: that pushes no
// values, where the letters would read an empty item as 0, false or "" (a place at the origin).
int qvx7_PushResultOrNothing(lua_State *L, const char *resultLetters, char *result);
typedef int (*ResultPusher)(lua_State *L, const char *resultLetters, char *result);

// An integer text [text, end) read as "%d" reads it: leading white space and a sign, then decimal
// digits up to the first other character; no digits give 0. Never overflows: the value is a double.
double qvx7_ReadResultInteger(const char *text, const char *end);

template <typename T> struct CommandLetter;
template <> struct CommandLetter<const char *> { static constexpr char value = 's'; };
template <> struct CommandLetter<int32_t> { static constexpr char value = 'i'; };
template <> struct CommandLetter<float> { static constexpr char value = 'f'; };
template <> struct CommandLetter<bool> { static constexpr char value = 'b'; };

template <typename T> T qvx7_CommandArg(lua_State *L, int k);
template <> inline const char *qvx7_CommandArg<const char *>(lua_State *L, int k) { return qvx7_ArgText(L, k); }
template <> inline int32_t qvx7_CommandArg<int32_t>(lua_State *L, int k) { return qvx7_ArgInt(L, k); }
template <> inline float qvx7_CommandArg<float>(lua_State *L, int k) { return qvx7_ArgFloat(L, k); }
template <> inline bool qvx7_CommandArg<bool>(lua_State *L, int k) { return qvx7_ArgFlag(L, k); }

// The argument letters of a body's type, and whether it returns values.
template <typename F> struct CommandBody;
template <typename R, typename... A> struct CommandBody<R(A...)> {
    static constexpr char letters[sizeof...(A) + 1] = {CommandLetter<A>::value..., '\0'};
    static constexpr bool returnsValues = !std::is_void<R>::value;
    static_assert(std::is_void<R>::value || std::is_same<R, char *>::value ||
                      std::is_same<R, int32_t>::value || std::is_same<R, bool>::value,
                  "a command body returns nothing, a result text, an int32_t or a bool");
};

// No command has a use for a number that is not finite (a Lua number beyond the float range arrives
// as an infinity): a call given one as a float argument does nothing and gives no results, and the
// console says so. Both the Lua and the host wrappers ask this once their arguments are converted.
inline bool qvx7_FiniteCommandArg(float value) { return std::isfinite(value); }
template <typename T> bool qvx7_FiniteCommandArg(const T &) { return true; }
void qvx7_SayCommandRefused(const char *name);
template <typename... A> bool qvx7_CommandArgsUsable(const char *name, const std::tuple<A...> &args)
{
    const bool usable = std::apply([](const A &...a) { return (qvx7_FiniteCommandArg(a) && ... && true); }, args);
    if (!usable) qvx7_SayCommandRefused(name);
    return usable;
}

template <typename R, typename... A, size_t... I>
int qvx7_CallCommandBody(lua_State *L, const char *name, const char *resultLetters, R (*body)(A...),
                         ResultPusher push, std::index_sequence<I...>)
{
    // Every argument is read before the body runs; text copies stay on the stack until we return.
    std::tuple<A...> args{qvx7_CommandArg<A>(L, (int)I + 1)...};
    if (!qvx7_CommandArgsUsable(name, args)) return 0;
    if constexpr (std::is_void<R>::value) {
        body(std::get<I>(args)...);
        return 0;
    } else if constexpr (std::is_same<R, char *>::value) {
        return push(L, resultLetters, body(std::get<I>(args)...));
    } else if constexpr (std::is_same<R, bool>::value) {
        lua_pushboolean(L, body(std::get<I>(args)...));
        return 1;
    } else {
        lua_pushnumber(L, body(std::get<I>(args)...));
        return 1;
    }
}

template <typename R, typename... A>
int qvx7_CallCommand(lua_State *L, const char *name, const char *resultLetters, R (*body)(A...), ResultPusher push)
{
    return qvx7_CallCommandBody(L, name, resultLetters, body, push, std::index_sequence_for<A...>{});
}

// Declares the constexpr signature `sig` of the command `name` and checks at compile time that the
// parameters and the result of `body` agree with it.
#define QVX_CHECKED_SIGNATURE(sig, name, body)                                                \
    static constexpr CommandSignature sig = qvx7_ParseSignature(#name);                       \
    static_assert(sig.valid, "malformed signature in " #name);                                \
    static_assert(qvx7_SameLetters(sig.args, CommandBody<decltype(body)>::letters),           \
                  "the parameters of " #body " do not match the signature of " #name);       \
    static_assert((sig.results[0] != '\0') == CommandBody<decltype(body)>::returnsValues,     \
                  "the result of " #body " does not match the signature of " #name)

// The wrapper of the command `name` whose body is `body` (the same function for every command but
// one, whose Lua name carries a signature that its body's name lacks), its result text given to Lua
// by `push`. Commands edit the level mesh and its materials (a few named as getters too), so every
// call moves the mesh generation and the running game builds its draw lists again.
#define QVX_COMMAND_PUSHING(name, body, push)                                                 \
    [](lua_State *L) -> int {                                                                 \
        QVX_CHECKED_SIGNATURE(sig, name, body);                                               \
        qvx7_MeshChanged();                                                                   \
        return qvx7_CallCommand(L, #name, sig.results, &body, push);                          \
    }

#define QVX_COMMAND_AS(name, body) QVX_COMMAND_PUSHING(name, body, qvx7_PushResultString)
#define QVX_COMMAND(name) QVX_COMMAND_AS(name, name)
// A command whose empty result text means that nothing was found: Lua gets no values then.
#define QVX_COMMAND_OR_NOTHING(name) QVX_COMMAND_PUSHING(name, name, qvx7_PushResultOrNothing)
