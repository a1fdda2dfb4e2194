#pragma once

#include "schoolday/requests/RequestListVC.h"

// "代接报备": the parent's proxy pick-up reports with their state and confirmation photo.
class QDInsteadListVC : public RequestListVC {
 public:
  QDInsteadListVC();

  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 protected:
  PmrApi::Call pageCall(int page) const override;
  RequestCard cardOf(const RequestRecord& record) const override;
};
