#include "services/messaging/InProcessMessaging.h"

#include <utility>

#include "services/messaging/HubTransport.h"

namespace services {

InProcessMessaging::InProcessMessaging(std::shared_ptr<MessagingHub> hub, std::filesystem::path folder,
                                       kit::RunLoop& loop)
    : MessagingClient(std::make_shared<HubTransport>(std::move(hub), folder / "attachments"), folder, loop) {}

}  // namespace services
