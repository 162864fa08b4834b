#pragma once

#include <httplib.h>

#include <memory>
#include <string>

#include "RateLimiter.h"
#include "SaveStore.h"

struct SaveServiceSettings {
  size_t maxBodyBytes = 256 * 1024;
  double requestsPerSecond = 20;  // per client address; 0 turns the limit off
  double requestBurst = 40;
  double registrationsPerMinute = 6;
  bool logRequests = true;
};

// The save server's HTTP face:
//   POST /v1/save/register          a new account: {"id": "…", "token": "…"}
//   POST /v1/save/saveData/get      form id=…; the stored record
//   PUT  /v1/save/saveData/put      the record as JSON; the server's time stamps back
// Both save routes need "authorizationToken: Bearer guest <token>" of the account.
class SaveService {
 public:
  SaveService(SaveStore& store, SaveServiceSettings settings);
  void Mount(httplib::Server& server);

 private:
  void Register(const httplib::Request& rq, httplib::Response& res);
  void Download(const httplib::Request& rq, httplib::Response& res);
  void Upload(const httplib::Request& rq, httplib::Response& res);
  bool Admit(const httplib::Request& rq, httplib::Response& res, RateLimiter& limiter);

  SaveStore& m_store;
  SaveServiceSettings m_settings;
  RateLimiter m_requests;
  RateLimiter m_registrations;
};
