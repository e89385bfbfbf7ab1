#include "commands/argument_list.h"

#include "text/evaluation.h"
#include "text/host_data.h"

namespace pq207 {

void evalArgumentList(const CString& argumentText, const CString& separator, CStringArray& items,
                      NumberList& numbers, CStringArray& texts) {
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
      texts[i] = evalText(items[i]).value_or(CString{});
      numbers[i] = 0.0f;
    } else {
      numbers[i] = evalNumber(items[i]).value_or(0.0f);
      texts[i].Empty();
    }
  }
}

}  // namespace pq207
