-- The sales item an NF-e item was generated from, so that regenerating the note rewrites that item.
ALTER TABLE NOVRA_NFE.ITEM_NOTA ADD ID_ITEM_SAIDA_PRODUTO NUMBER(10);
