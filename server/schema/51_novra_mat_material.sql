-- NOVRA_MAT: materials, their compositions and stock movements (sources of stock reclassifications).
CREATE TABLE NOVRA_MAT.MATERIAL (
  ID_MATERIAL       NUMBER(10) PRIMARY KEY,
  CODIGO_MATERIAL   NUMBER(10) NOT NULL,
  DESCRICAO         VARCHAR2(120),
  ID_TIPO_ITEM_EFD  NUMBER(10)
);

-- A composed material (ID_MATERIAL) and one of its components, with the component's quantity.
CREATE TABLE NOVRA_MAT.COMPOSICAO_MATERIAL (
  ID_COMPOSICAO_MATERIAL  NUMBER(10) PRIMARY KEY,
  ID_MATERIAL             NUMBER(10) NOT NULL,
  ID_MATERIAL_COMPONENTE  NUMBER(10) NOT NULL,
  QUANTIDADE              NUMBER(15,4)
);

-- Stock movements: CLASSIFICACAO "R" (reclassification) with OPERACAO "S" (out) are the
-- components a deboning weighing consumed.
CREATE TABLE NOVRA_MAT.MOVIMENTO_ESTOQUE (
  ID_MOVIMENTO_ESTOQUE  NUMBER(10) PRIMARY KEY,
  ID_MATERIAL           NUMBER(10) NOT NULL,
  CODIGO_ALMOXARIFADO   NUMBER(5),
  CLASSIFICACAO         VARCHAR2(1),
  OPERACAO              VARCHAR2(1),
  ID_PESAGEM_DESOSSA    NUMBER(10),
  QUANTIDADE            NUMBER(15,4),
  PESO                  NUMBER(15,3),
  DATA_MOVIMENTO        DATE
);
