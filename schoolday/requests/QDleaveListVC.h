#pragma once

#include "schoolday/requests/RequestListVC.h"

// "请假记录": the parent's leave requests with their state, newest first.
class QDleaveListVC : public RequestListVC {
 public:
  QDleaveListVC();

 protected:
  PmrApi::Call pageCall(int page) const override;
  RequestCard cardOf(const RequestRecord& record) const override;
};
