#pragma once

#include <string>

#include "platform/Task.h"

class AccountManager;

// The save server exchange of the account: a download that replaces the
// record and an upload of it, each one frame task. The endpoint comes from
// the preference "SAVE_SERVER_URL" or the build setting; the device's own
// account (id and token) from its preferences, asked of the server once
// (registration) when it has none. The token reaches only the request header.
class SaveServerClient {
 public:
  static constexpr const char* PrefUrl = "SAVE_SERVER_URL";
  static constexpr const char* PrefAccountId = "SAVE_ACCOUNT_ID";
  static constexpr const char* PrefAccessToken = "SAVE_ACCESS_TOKEN";
  static constexpr const char* DownloadPath = "/v1/save/saveData/get";
  static constexpr const char* UploadPath = "/v1/save/saveData/put";
  static constexpr const char* RegisterPath = "/v1/save/register";

  static Task Download(AccountManager& account);
  static Task Upload(AccountManager& account);

  // The endpoint without a trailing "/"; empty when none is set.
  static std::string Endpoint();

 private:
  struct Credentials {
    std::string id, token;
  };
  // The device's account, registering one first when it has none; false when there is none to use.
  static Task EnsureAccount(Credentials& out, bool& ok);
};
