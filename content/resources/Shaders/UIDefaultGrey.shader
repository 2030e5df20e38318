{"name": "UI/Default Grey"}
