/*
 * Talks to xfconfd with blocking D-Bus calls on a connection opened in the constructor and closed
 * in the destructor. Every call goes through call(), which turns xfconfd's not-found answers into
 * a null reply and throws on every other failure. Readers unpack the reply and check the value's
 * type. Writers wrap the value in a variant and go through setValue, where a null reply becomes a
 * refusal.
 */
#include "platform/desktopsettings/XfconfClient.h"

#include "platform/SessionBusNames.h"

#include <gio/gio.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace palvina {

namespace {

// Each call waits at most 3 s for xfconfd before it fails.
constexpr int kCallTimeoutMs = 3000;
constexpr const char* kService = "org.xfce.Xfconf";
constexpr const char* kObject = "/org/xfce/Xfconf";
constexpr const char* kInterface = "org.xfce.Xfconf";

// xfconfd's answers for a channel or property that does not exist.
bool IsNotFoundError(const GError* error)
{
    // Only errors sent back by xfconfd carry a D-Bus error name; local failures such as a timeout
    // are never not-found, so call() throws them.
    if (!error || !g_dbus_error_is_remote_error(error)) {
        return false;
    }
    gchar* name = g_dbus_error_get_remote_error(error);
    const std::string remote = name ? name : "";
    g_free(name);
    return remote == "org.xfce.Xfconf.Error.PropertyNotFound" || remote == "org.xfce.Xfconf.Error.ChannelNotFound";
}

// Frees the error it is handed before throwing, so the caller must not use it afterwards; with no
// error the message ends in "no answer".
[[noreturn]] void ThrowFrom(GError* error, const std::string& what)
{
    const std::string message = what + ": " + (error ? error->message : "no answer");
    g_clear_error(&error);
    throw std::runtime_error(message);
}

} // namespace

XfconfClient::XfconfClient()
{
    std::string why;
    connection_ = OpenPrivateSessionBus(&why);
    if (!connection_) {
        throw std::runtime_error("cannot reach xfconfd: " + why);
    }
}

XfconfClient::~XfconfClient()
{
    CloseSessionBus(connection_);
}

GVariant* XfconfClient::call(const char* method, GVariant* parameters, const char* replyType)
{
    GError* error = nullptr;
    // Passing replyType makes GDBus check the reply's signature, so a reply of another shape
    // arrives as an error and is thrown.
    GVariant* reply = g_dbus_connection_call_sync(connection_, kService, kObject, kInterface, method, parameters,
                                                  replyType ? G_VARIANT_TYPE(replyType) : nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    if (reply) {
        return reply;
    }
    // Not-found is an answer, not a failure: forEachProperty then yields nothing, value() gives
    // nullptr and setValue throws.
    if (IsNotFoundError(error)) {
        g_clear_error(&error);
        return nullptr;
    }
    ThrowFrom(error, std::string("xfconfd did not answer ") + method);
}

void XfconfClient::forEachProperty(const std::string& channel, const std::string& base,
                                   const std::function<void(const char* name, GVariant* value)>& visit)
{
    GVariant* reply = call("GetAllProperties", g_variant_new("(ss)", channel.c_str(), base.c_str()), "(a{sv})");
    if (!reply) {
        return;
    }
    GVariantIter* iter = nullptr;
    g_variant_get(reply, "(a{sv})", &iter);
    const gchar* name = nullptr;
    GVariant* value = nullptr;
    // "&s" borrows each name from the reply, so names are valid only until the reply is released
    // below; each value is a new reference, dropped right after visit.
    while (g_variant_iter_next(iter, "{&sv}", &name, &value)) {
        visit(name, value);
        g_variant_unref(value);
    }
    g_variant_iter_free(iter);
    g_variant_unref(reply);
}

GVariant* XfconfClient::value(const std::string& channel, const std::string& property)
{
    GVariant* reply = call("GetProperty", g_variant_new("(ss)", channel.c_str(), property.c_str()), "(v)");
    if (!reply) {
        return nullptr;
    }
    GVariant* value = nullptr;
    // The inner value gets its own reference, so the reply can be released at once.
    g_variant_get(reply, "(v)", &value);
    g_variant_unref(reply);
    return value;
}

void XfconfClient::setValue(const std::string& channel, const std::string& property, GVariant* value)
{
    GVariant* reply = call("SetProperty", g_variant_new("(ssv)", channel.c_str(), property.c_str(), value), nullptr);
    // Here a null reply means xfconfd answered not-found, which is reported as a refusal.
    if (!reply) {
        throw std::runtime_error("xfconfd refused " + property);
    }
    g_variant_unref(reply);
}

std::vector<std::string> XfconfClient::propertyNames(const std::string& channel, const std::string& base)
{
    std::vector<std::string> names;
    forEachProperty(channel, base, [&names](const char* name, GVariant*) { names.emplace_back(name); });
    return names;
}

std::vector<std::pair<std::string, std::string>> XfconfClient::propertyValues(const std::string& channel,
                                                                             const std::string& base)
{
    std::vector<std::pair<std::string, std::string>> values;
    forEachProperty(channel, base, [&values](const char* name, GVariant* value) {
        // TRUE adds type annotations, e.g. an int32 of 5 prints as "int32 5"; the text is copied
        // into the pair and then freed.
        gchar* text = g_variant_print(value, TRUE);
        values.emplace_back(name, text);
        g_free(text);
    });
    std::sort(values.begin(), values.end());
    return values;
}

void XfconfClient::setValueText(const std::string& channel, const std::string& property, const std::string& text)
{
    GError* error = nullptr;
    GVariant* value = g_variant_parse(nullptr, text.c_str(), nullptr, nullptr, &error);
    if (!value) {
        ThrowFrom(error, "the value for " + property + " is no value text");
    }
    // Holding the parsed value here releases it even when setValue throws.
    const std::unique_ptr<GVariant, decltype(&g_variant_unref)> parsed(value, g_variant_unref);
    setValue(channel, property, value);
}

void XfconfClient::reset(const std::string& channel, const std::string& property)
{
    GVariant* reply =
        call("ResetProperty", g_variant_new("(ssb)", channel.c_str(), property.c_str(), FALSE), nullptr);
    // A not-found answer is taken as nothing to reset, so resetting an absent property succeeds.
    if (reply) {
        g_variant_unref(reply);
    }
}

std::optional<std::string> XfconfClient::getString(const std::string& channel, const std::string& property)
{
    GVariant* value = this->value(channel, property);
    if (!value) {
        return std::nullopt;
    }
    std::optional<std::string> result;
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
        result = g_variant_get_string(value, nullptr);
    }
    g_variant_unref(value);
    return result;
}

std::optional<long long> XfconfClient::getInt(const std::string& channel, const std::string& property)
{
    GVariant* value = this->value(channel, property);
    if (!value) {
        return std::nullopt;
    }
    std::optional<long long> result;
    const GVariantType* type = g_variant_get_type(value);
    // Every width listed fits a long long, so each is widened exactly; other types, such as uint64
    // or double, give nullopt.
    if (g_variant_type_equal(type, G_VARIANT_TYPE_INT32)) {
        result = g_variant_get_int32(value);
    } else if (g_variant_type_equal(type, G_VARIANT_TYPE_UINT32)) {
        result = g_variant_get_uint32(value);
    } else if (g_variant_type_equal(type, G_VARIANT_TYPE_INT64)) {
        result = g_variant_get_int64(value);
    } else if (g_variant_type_equal(type, G_VARIANT_TYPE_INT16)) {
        result = g_variant_get_int16(value);
    } else if (g_variant_type_equal(type, G_VARIANT_TYPE_UINT16)) {
        result = g_variant_get_uint16(value);
    } else if (g_variant_type_equal(type, G_VARIANT_TYPE_BYTE)) {
        result = g_variant_get_byte(value);
    }
    g_variant_unref(value);
    return result;
}

void XfconfClient::setString(const std::string& channel, const std::string& property, const std::string& value)
{
    // g_variant_new_string needs valid UTF-8; with a length given, g_utf8_validate also fails on
    // an embedded NUL byte.
    if (!g_utf8_validate(value.data(), static_cast<gssize>(value.size()), nullptr)) {
        throw std::runtime_error("the value for " + property + " is not UTF-8 text");
    }
    setValue(channel, property, g_variant_new_string(value.c_str()));
}

void XfconfClient::setInt(const std::string& channel, const std::string& property, int value)
{
    setValue(channel, property, g_variant_new_int32(value));
}

} // namespace palvina
