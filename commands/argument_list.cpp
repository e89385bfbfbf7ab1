#include "commands/argument_list.h"

#include "text/evaluation.h"
#include "text/host_data.h"

namespace pq207 {

std::int32_t evalArgumentList(const CString& argumentText, const CString& separator,
                              CStringArray& items, NumberList& numbers, CStringArray& texts) {
  // Walk the text by position: cutting the rest off each time would be quadratic.
  int start = 0;
  for (int at = argumentText.Find(separator.view()); at >= 0 && !separator.IsEmpty();
       at = argumentText.Find(separator.view(), start)) {
    CString item = argumentText.Mid(start, at - start);
    items.Add(std::move(item.Trim()));
    start = at + separator.GetLength();
  }
  CString last = argumentText.Mid(start);
  items.Add(std::move(last.Trim()));

  const int count = items.GetSize();
  numbers.SetSize(count);
  texts.SetSize(count);
  for (int i = 0; i < count; ++i) {
    if (hostGetDataType(items[i]) == TextObject) {
      evalText(items[i], texts[i]);
      numbers[i] = 0.0f;
    } else {
      evalNumber(items[i], numbers[i]);
      texts[i].Empty();
    }
  }
  return 1;
}

}  // namespace pq207
