#include "platform/render/Renderer.h"

#include "platform/render/SortingLayers.h"

void Renderer::SetSortingLayerName(std::string name) {
  m_sortingLayerName = std::move(name);
  m_sortingLayerOrder = -1;
}

int Renderer::ResolvedLayerOrder() {
  // Resolved on use (not cached for good): SortingLayers::Add may shift the orders.
  m_sortingLayerOrder = SortingLayers::Order(m_sortingLayerName);
  return m_sortingLayerOrder;
}
