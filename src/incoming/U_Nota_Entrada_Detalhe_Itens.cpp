// The detail's items tab: the item list (read with what its grid and checks show, stored through
// its update object), the defaults of a new item, the storing of an item with the regeneration of
// the note's generated tax lines, the marks, the search and the deletion of the marked items.
// Storing and deleting run inside the caller's unit of work, so a failure leaves the items and
// the tax lines as they were.
#include "framework/UnidadeTrabalho.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/cxGridBanded.h"
#include "vcl/cxGridDetail.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"
#include "vcl/Menus.h"

#include <QVBoxLayout>

namespace {

using nota_entrada::editando;

// Joins the names with ", ", each behind the prefix: A and B with ":" give ":A, :B", and with an
// empty prefix plain column names. An empty list gives an empty string.
QString campos(const QStringList &c, const QString &prefixo)
{
    QStringList r;
    for (const QString &n : c)
        r << prefixo + n;
    return r.join(QStringLiteral(", "));
}

// The columns the update and insert statements write, in the list's own order.
QStringList colunasGravadas()
{
    // The literals join into one string that is split at each space, so every piece but the last
    // must end in exactly one space: a missing one fuses two column names, a doubled one yields an
    // empty name, and either breaks both statements. The note, material and item sequence columns
    // are absent on purpose: the insert adds them itself and the update does not rewrite them.
    return QStringLiteral(
               "CODIGO_ALMOXARIFADO CODIGO_MATERIAL VALOR_TOTAL UTILIZACAO ICMS ALIQUOTA_ICMS_NFE IPI ALIQUOTA_IPI_NFE QUANTIDADE QUANTIDADE_CONFERIDA "
               "VALOR_UNITARIO PERCENTUAL_DESCONTO PERCENTUAL_ACRESCIMO VALOR_DESCONTO VALOR_ACRESCIMO REDUCAO_ICMS CREDITA_ICMS CREDITA_IPI "
               "CODIGO_UNIDADE_MEDIDA QUANTIDADE_CONVERSAO VALOR_MERCADORIA VALOR_IPI VALOR_UNITARIO_ITEM PERCENTUAL_DESCONTO_ITEM VALOR_DESCONTO_ITEM "
               "QUANTIDADE_UND UNIDADE_ENTRADA QUANTIDADE_CAIXA APLICACAO_DIRETA DETALHES CODIGO_SITUACAO_TRIBUTARIA SITUACAO_TRIBUTARIA_ICMS "
               "CODIGO_NATUREZA_OPERACAO ID_BEM DESCRICAO_BEM COMPLEMENTO_BEM ID_CATEGORIA_BEM ID_MARCA_BEM ID_MODELO_BEM NUMERO_SERIE_BEM "
               "VALOR_BASE_DEPRECIACAO_BEM VIDA_UTIL_BEM TAXA_DEPRECIACAO_BEM VALOR_DEPRECIACAO_ACUMULADA CODIGO_OBJETO_CUSTO_BEM ID_LOCAL_BEM "
               "RESPONSAVEL_BEM CREDITA_PIS CREDITA_COFINS OBSERVACAO_LOCAL_BEM CODIGO_BEM_INICIAL GERAR_CIAP_BEM VALOR_BASE_CIAP_BEM ALIQUOTA_PIS "
               "ALIQUOTA_COFINS ID_AGREGADO NUMERO_PLACA_REGISTRO SITUACAO_TRIBUTARIA_IPI BASE_CALCULO_ICMS_ST ALIQUOTA_ICMS_ST ALIQUOTA_REDUCAO_ICMS_ST "
               "VALOR_ICMS_ST CREDITA_ICMS_ST BASE_CALCULO_ICMS VALOR_ICMS_NFE DIFERENCIAL_ALIQUOTA VALOR_FRETE BASE_CALCULO_IPI VALOR_IPI_NFE "
               "ALIQUOTA_ICMS_INTERNO CODIGO_TIPO_CREDITO CODIGO_BASE_CREDITO SITUACAO_TRIBUTARIA_PIS SITUACAO_TRIBUTARIA_COFINS "
               "CREDITO_PRESUMIDO_PIS_COFINS VALOR_ISS ALIQUOTA_ISS BASE_CALCULO_ISS ALIQUOTA_PERCENTUAL_COFINS ALIQUOTA_PERCENTUAL_PIS VALOR_PIS_NFE "
               "VALOR_COFINS_NFE BASE_CALCULO_PIS BASE_CALCULO_COFINS NUMERO_DI DATA_REGISTRO_DI TIPO_DI ID_ENTIDADE_EXPORTADOR NUMERO_ACDRAW "
               "LOCAL_DESEMBARACO UF_DESEMBARACO DATA_DESEMBARACO DESPESAS_ACESSORIAS TRIBUTACAO_ALTERADA_MANUAL NUMERO_PARCELA_CIAP_BEM "
               "VALOR_ORIGINAL_CIAP_BEM DESTACA_IPI_BASE_CALCULO_ICMS BASE_CALCULO_IMPORTACAO DESPESAS_ADUANEIRAS VALOR_IMPOSTO_IMPORTACAO IOF "
               "FORMATO_ICMS_ST_RETIDO BASE_CALCULO_ICMS_ST_RETIDO ALIQUOTA_ICMS_ST_RETIDO ALIQUOTA_RED_ICMS_ST_RETIDO VALOR_ICMS_ST_RETIDO "
               "IMPRIME_OBS_LIVROS IMPRIME_OBS_ALIQUOTA_ICMS IMPRIME_OBS_VALOR_ICMS IMPRIME_OBS_BASE_CALCULO_ICMS IMPRIME_OBS_CST_ICMS_NOTA "
               "IMPRIME_OBS_ALIQUOTA_REDUCAO IVA_INCISO IVA_CAIXA TPVIA_TRANSPORTE_INTERMEDIARIO CREDITA_DIFERENCIAL_ALIQUOTA "
               "IMPORT_VALOR_ADICIONAL_RENOV IMPORT_TIPO_INTERMEDIADOR IMPORT_ID_ENTIDADE_INTER NCM QUANTIDADE_AUXILIAR NAO_CONSIDERA_DESCONTO "
               "DIFAL_BASE_ICMS_DESTINO DIFAL_ALIQUOTA_ICMS_DESTINO DIFAL_VALOR_ICMS_DESTINO DIFAL_ALIQUOTA_REDUCAO_DESTINO DIFAL_PERCENTUAL_PARTILHA "
               "DIFAL_PERCENTUAL_POBREZA DIFAL_VALOR_COMBATE_POBREZA DIFAL_VALOR_ICMS_INICIO DIFAL_ALIQUOTA_INTERESTADUAL LIBERADO_VALOR_ICMS_NFE "
               "LIBERADO_VALOR_IPI_NFE LIBERADO_VALOR_PIS_NFE LIBERADO_VALOR_COFINS_NFE LIBERADO_VALOR_ISS PREV_POSSUI_CONTRIBUICAO CODIGO_TIPO_IMPOSTO "
               "CODIGO_TIPO_SERVICO PREV_BASE_CALCULO PREV_ALIQUOTA PREV_RETENCAO_SUBCONTRATADO PREV_BASE_15_ANOS PREV_BASE_20_ANOS PREV_BASE_25_ANOS "
               "PREV_ALIQUOTA_15_ANOS PREV_ALIQUOTA_20_ANOS PREV_ALIQUOTA_25_ANOS PREV_RETENCAO_PRINCIPAL PREV_RETENCAO_ADICIONAL SEQUENCIAL_NOTA_SAIDA "
               "LIBERA_RETENCAO_PRINCIPAL LIBERA_RETENCAO_ADICIONAL LIBERA_BASE_DIF_ALIQUOTA BASE_DIFERENCIAL_ALIQUOTA OPERACAO_ST_DIEF ICMS_DIFERIDO "
               "FORMA_CALCULO_DIFAL ID_PARAMETRO_IMP_ENT_ICMS ID_PARAMETRO_IMP_ENT_IPI ID_PARAMETRO_IMP_ENT_PISCOFINS ALIQUOTA_DESONERACAO "
               "VALOR_DESONERACAO LIBERA_VALOR_DESONERACAO VALOR_ICMS_DESTACADO_NFE VALOR_DIFERENCIAL_ALIQUOTA ALIQUOTA_ESTADO_ORIGEM")
        .split(QLatin1Char(' '));
}

// The bind each stored column takes: the rates from the typed rates, the release flags from
// their copies, and the amounts that may not be empty as 0.
QString valorGravado(const QString &c)
{
    // Built once and kept. A column named here is stored as 0 when its field is empty; a column
    // left out is stored as NULL. It must hold exact column names, as the test below compares
    // whole names.
    static const QStringList zero = QStringLiteral("VALOR_TOTAL ICMS IPI QUANTIDADE QUANTIDADE_CONFERIDA VALOR_UNITARIO PERCENTUAL_DESCONTO "
                                                   "PERCENTUAL_ACRESCIMO VALOR_DESCONTO VALOR_ACRESCIMO REDUCAO_ICMS CREDITA_ICMS CREDITA_IPI "
                                                   "QUANTIDADE_CONVERSAO VALOR_MERCADORIA VALOR_IPI QUANTIDADE_UND ALIQUOTA_DESONERACAO VALOR_DESONERACAO")
                                        .split(QLatin1Char(' '));
    // The stored rate comes from the ICMS field, so a value put in the dataset's ALIQUOTA_ICMS_NFE
    // field never reaches the table. ICMS itself is stored too, from the same field, which keeps
    // the two columns equal. The IPI pair below works the same way.
    if (c == QLatin1String("ALIQUOTA_ICMS_NFE"))
        return QStringLiteral("NVL(:ICMS, 0)");
    if (c == QLatin1String("ALIQUOTA_IPI_NFE"))
        return QStringLiteral("NVL(:IPI, 0)");
    // The list query reads each flag under its own name and again, with NULL as 0, under that name
    // plus "1"; the copy is what gets stored. LIBERADO_VALOR_ISS, for example, is written as
    // NVL(:LIBERADO_VALOR_ISS1, 0). LIBERA_VALOR_DESONERACAO is tested apart because it lacks the
    // common prefix. A new column with that prefix needs its "1" copy in the query, or the bind
    // has no field to fill it.
    if (c.startsWith(QLatin1String("LIBERADO_VALOR_")) || c == QLatin1String("LIBERA_VALOR_DESONERACAO"))
        return QStringLiteral("NVL(:%1, 0)").arg(c + QLatin1Char('1'));
    // Reached after the special cases, so a name that matched above does not get here even if it
    // were in the list.
    if (zero.contains(c))
        return QStringLiteral("NVL(:%1, 0)").arg(c);
    // All other columns bind the field of the same name and keep NULL as NULL.
    return QLatin1Char(':') + c;
}

// Gives one row per item. Lookups that could match several rows are subqueries reduced by MIN, MAX
// or SUM, since a plain join would repeat the item. Material, warehouse and note are inner joins,
// so an item lacking one is not listed; tax situations and assets are left joins. SELECIONADO is a
// constant 0, so the marks live in the dataset alone and reading the list again clears them.
// ALIQUOTAESTADOORIGEM is derived when no origin rate is stored: an internal rate of 18 with a
// difference of 6 gives 12.
const char *const kListaItens =
    "SELECT /*PRG #1754*/ I.*, 0 SELECIONADO,\n"
    "       NVL(I.LIBERADO_VALOR_ICMS_NFE, 0) LIBERADO_VALOR_ICMS_NFE1, NVL(I.LIBERADO_VALOR_IPI_NFE, 0) LIBERADO_VALOR_IPI_NFE1,\n"
    "       NVL(I.LIBERADO_VALOR_PIS_NFE, 0) LIBERADO_VALOR_PIS_NFE1, NVL(I.LIBERADO_VALOR_COFINS_NFE, 0) LIBERADO_VALOR_COFINS_NFE1,\n"
    "       NVL(I.LIBERADO_VALOR_ISS, 0) LIBERADO_VALOR_ISS1, NVL(I.LIBERA_VALOR_DESONERACAO, 0) LIBERA_VALOR_DESONERACAO1,\n"
    // A note tied to a returned-goods bulletin names its items as the bulletin's products were billed.
    "       NVL((SELECT MIN(CASE WHEN EXISTS (SELECT 1 FROM NOVRA_VEN.CONTAINER C\n"
    "                                          JOIN NOVRA_VEN.CONTAINER_PRODUTO CP ON CP.ID_CONTAINER = C.ID_CONTAINER\n"
    "                                         WHERE C.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND CP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)\n"
    "                            THEN P.DESCRICAO_EXPORTACAO ELSE P.DESCRICAO_FATURAMENTO END)\n"
    "              FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
    "              JOIN NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA = B.ID_BOLETIM_OCORRENCIA_DEV\n"
    "              JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO\n"
    "             WHERE B.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND P.CODIGO_MATERIAL = I.CODIGO_MATERIAL), M.DESCRICAO) NOME_MATERIAL,\n"
    "       (SELECT MIN('Pedido: ' || TO_CHAR(B.SEQUENCIAL_PEDIDO) || ' - ' || CASE WHEN B.OPERACAO = 'I' THEN 'Integral' ELSE 'Parcial' END)\n"
    "          FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
    "          JOIN NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA = B.ID_BOLETIM_OCORRENCIA_DEV\n"
    "          JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO\n"
    "         WHERE B.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND P.CODIGO_MATERIAL = I.CODIGO_MATERIAL) DESC_BOLETIM,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_VEN.PRODUTO P JOIN NOVRA_VEN.COMPOSICAO CO ON CO.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
    "                          WHERE P.CODIGO_MATERIAL = I.CODIGO_MATERIAL) THEN 1 ELSE 0 END POSSUI_COMPOSICAO,\n"
    "       BE.CODIGO_BEM, CB.DESCRICAO DESCRICAO_CATEGORIA_BEM, CB.CALCULAR_DEPRECIACAO,\n"
    "       MB.CODIGO_MARCA_BEM, MB.DESCRICAO DESCRICAO_MARCA_BEM, MO.CODIGO_MODELO_BEM, MO.DESCRICAO DESCRICAO_MODELO_BEM,\n"
    "       AG.CODIGO_BEM CODIGO_AGREGADO, AG.DESCRICAO DESC_AGREGADO,\n"
    "       (SELECT MAX(SI.DESCRICAO) FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI SI\n"
    "         WHERE SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI AND SI.OPERACAO = 'E') DESCRICAO_SITUACAO_IPI,\n"
    "       SP.DESCRICAO DESCRICAO_SITUACAO_PIS_COFINS,\n"
    "       (SELECT MAX(SO.DESCRICAO) FROM NOVRA_FIS.SITUACAO_TRIBUTARIA SO WHERE SO.CODIGO_SITUACAO_TRIBUTARIA = I.IMPRIME_OBS_CST_ICMS_NOTA) DESC_CST_OBS_ICMS,\n"
    "       (SELECT MAX(UF.NOME) FROM NOVRA_MAT.ESTADO UF WHERE UF.UF = I.UF_DESEMBARACO) UF_DESEMBARACO_DESCRICAO,\n"
    "       (SELECT MAX(UM.DESCRICAO) FROM NOVRA_MAT.UNIDADE_MEDIDA UM WHERE UM.CODIGO_UNIDADE_MEDIDA = I.UNIDADE_ENTRADA) DESCRICAO_UNIDADE_ENTRADA,\n"
    "       (SELECT MAX(CF.CODIGO_NCM) FROM NOVRA_FIS.CLASSIFICACAO_FISCAL CF WHERE CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL) CODIGO_NCM,\n"
    "       (SELECT MAX(OC.DESCRICAO) FROM NOVRA_GER.OBJETO_CUSTO OC WHERE OC.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO_BEM) DESCRICAO_OBJETO_CUSTO,\n"
    "       I.ID_ENTIDADE_EXPORTADOR ID_FORNECEDOR_EXPORTADOR,\n"
    "       (SELECT MIN(FE.CODIGO_FORNECEDOR) FROM NOVRA_MAT.FORNECEDOR FE WHERE FE.ID_ENTIDADE = I.ID_ENTIDADE_EXPORTADOR) CODIGO_FORNECEDOR_EXPORTADOR,\n"
    "       (SELECT MAX(FE.RAZAO_SOCIAL) FROM NOVRA_MAT.FORNECEDOR FE\n"
    "         WHERE FE.CODIGO_FORNECEDOR = (SELECT MIN(F2.CODIGO_FORNECEDOR) FROM NOVRA_MAT.FORNECEDOR F2 WHERE F2.ID_ENTIDADE = I.ID_ENTIDADE_EXPORTADOR))\n"
    "         RAZAO_FORNECEDOR_EXPORTADOR,\n"
    "       I.IMPORT_ID_ENTIDADE_INTER ID_ENTIDADE_INTERMEDIADOR,\n"
    "       (SELECT MAX(EI.NOME) FROM NOVRA_VEN.ENTIDADE EI WHERE EI.ID_ENTIDADE = I.IMPORT_ID_ENTIDADE_INTER) NOME_INTERMEDIADOR,\n"
    "       NVL((SELECT SUM(PP.VALOR) FROM NOVRA_MAT.ITEM_ENTRADA_PROCESSO PP\n"
    "             WHERE PP.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND PP.TIPO = 'P'), 0) PREV_VALOR_PROCESSO_PRINCIPAL,\n"
    "       NVL((SELECT SUM(PP.VALOR) FROM NOVRA_MAT.ITEM_ENTRADA_PROCESSO PP\n"
    "             WHERE PP.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND PP.TIPO = 'A'), 0) PREV_VALOR_PROCESSO_ADICIONAL,\n"
    "       0 PREV_TOTAL_PRINCIPAL, 0 PREV_TOTAL_ADICIONAL, 0 PREV_TOTAL_GERAL,\n"
    "       (SELECT MAX(TI.DESCRICAO) FROM NOVRA_FIS.TIPO_IMPOSTO TI WHERE TI.TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO) DESCRICAO_TIPO_IMPOSTO,\n"
    "       (SELECT MAX(NVL(TI.PERMITIR_ALIQUOTAS_DIVERSAS, 0)) FROM NOVRA_FIS.TIPO_IMPOSTO TI WHERE TI.TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO)\n"
    "         PERMITIR_ALIQUOTAS_DIVERSAS,\n"
    "       (SELECT MAX(CS.DESCRICAO) FROM NOVRA_FIS.V_REINF_CLASSIFICACAO_SERVICOS CS WHERE CS.CODIGO = I.CODIGO_TIPO_SERVICO) DESCRICAO_TIPO_SERVICO,\n"
    "       SUBSTR(LPAD(TO_CHAR(M.CODIGO_MATERIAL), 6, '0') || ' - ' || M.DESCRICAO, 1, 200) MATERIAL,\n"
    "       SUBSTR(LPAD(TO_CHAR(A.CODIGO_ALMOXARIFADO), 4, '0') || ' - ' || A.DESCRICAO, 1, 50) ALMOXARIFADO,\n"
    "       M.CODIGO_UNIDADE_MEDIDA UNIDADE_ESTOQUE, M.UTILIZA_LOTE_VALIDADE, M.ID_CLASSIFICACAO_FISCAL, A.DESCRICAO NOME_ALMOXARIFADO,\n"
    "       NOVRA_MAT.CUSTO_MEDIO(I.CODIGO_MATERIAL, SYSDATE, N.CODIGO_EMPRESA) CUSTO_MEDIO,\n"
    "       (SELECT MAX(MF.CODIGO_MATERIAL_FORNECEDOR) FROM NOVRA_MAT.MATERIAL_FORNECEDOR MF\n"
    "         WHERE MF.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND MF.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR) CODIGO_MATERIAL_FORNECEDOR,\n"
    "       N.CODIGO_EMPRESA, N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, N.DESCONTOS DESCONTOS_NOTA, N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA,\n"
    "       N.FRETE FRETE_NOTA, N.CODIGO_FORNECEDOR, ST.CODIGO_TIPO_TRIBUTACAO,\n"
    "       (SELECT MAX(NS.NOTA_SAIDA) FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA) NOTA_REMESSA,\n"
    "       NVL(VI.VALOR_ICMS_ISENTAS, 0) VALOR_ICMS_ISENTAS, NVL(VI.VALOR_ICMS_OUTRAS, 0) VALOR_ICMS_OUTRAS,\n"
    "       NVL(VI.VALOR_IPI_ISENTAS, 0) VALOR_IPI_ISENTAS, NVL(VI.VALOR_IPI_OUTRAS, 0) VALOR_IPI_OUTRAS,\n"
    "       NVL(VP.BASE_PIS_MI, 0) BASE_PIS_MI, NVL(VP.BASE_PIS_NT, 0) BASE_PIS_NT, NVL(VP.BASE_PIS_EX, 0) BASE_PIS_EX,\n"
    "       NVL(VP.VALOR_PIS_MI, 0) VALOR_PIS_MI, NVL(VP.VALOR_PIS_NT, 0) VALOR_PIS_NT, NVL(VP.VALOR_PIS_EX, 0) VALOR_PIS_EX,\n"
    "       NVL(VP.BASE_COFINS_MI, 0) BASE_COFINS_MI, NVL(VP.BASE_COFINS_NT, 0) BASE_COFINS_NT, NVL(VP.BASE_COFINS_EX, 0) BASE_COFINS_EX,\n"
    "       NVL(VP.VALOR_COFINS_MI, 0) VALOR_COFINS_MI, NVL(VP.VALOR_COFINS_NT, 0) VALOR_COFINS_NT, NVL(VP.VALOR_COFINS_EX, 0) VALOR_COFINS_EX,\n"
    "       NVL(VP.BASE_PIS_MI, 0) + NVL(VP.BASE_PIS_NT, 0) + NVL(VP.BASE_PIS_EX, 0) BASE_CREDITO_PIS,\n"
    "       NVL(VP.VALOR_PIS_MI, 0) + NVL(VP.VALOR_PIS_NT, 0) + NVL(VP.VALOR_PIS_EX, 0) VALOR_CREDITO_PIS,\n"
    "       NVL(VP.BASE_COFINS_MI, 0) + NVL(VP.BASE_COFINS_NT, 0) + NVL(VP.BASE_COFINS_EX, 0) BASE_CREDITO_COFINS,\n"
    "       NVL(VP.VALOR_COFINS_MI, 0) + NVL(VP.VALOR_COFINS_NT, 0) + NVL(VP.VALOR_COFINS_EX, 0) VALOR_CREDITO_COFINS,\n"
    "       (SELECT MAX(CC.CONTA) FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO NC JOIN NOVRA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = NC.CODIGO_CONTA_CONTABIL\n"
    "         WHERE NC.ID_NOTA_ENTRADA_CUSTO = (SELECT MIN(N2.ID_NOTA_ENTRADA_CUSTO) FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO N2\n"
    "                                            WHERE N2.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA)) CODIGO_CONTA_CONTABIL,\n"
    "       NVL(SP.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS, NVL(SP.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS,\n"
    "       NVL(SP.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS, NVL(SP.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS,\n"
    "       NVL(SP.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS,\n"
    "       CASE WHEN I.DIFERENCIAL_ALIQUOTA > 0 AND I.ALIQUOTA_ESTADO_ORIGEM IS NULL AND I.ALIQUOTA_ICMS_INTERNO > 0\n"
    "            THEN I.ALIQUOTA_ICMS_INTERNO - I.DIFERENCIAL_ALIQUOTA END ALIQUOTAESTADOORIGEM,\n"
    "       ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA,\n"
    "       (SELECT MAX(NO.DESCRICAO) FROM NOVRA_MAT.NATUREZA_OPERACAO NO WHERE NO.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO) DESCRICAO_NATUREZA_OPERACAO,\n"
    "       NVL((SELECT MAX(T.DESCRICAO) FROM NOVRA_FIS.TIPO_CREDITO_PIS_COFINS T WHERE T.CODIGO_CREDITO = I.CODIGO_TIPO_CREDITO), ' ') DESCRICAO_TIPO_CREDITO,\n"
    "       NVL((SELECT MAX(B.DESCRICAO) FROM NOVRA_FIS.BASE_CREDITO_PIS_COFINS B WHERE B.CODIGO_BASE_CREDITO = I.CODIGO_BASE_CREDITO), ' ') DESCRICAO_BASE_CREDITO\n"
    "  FROM NOVRA_MAT.ITEM_ENTRADA I\n"
    "  JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
    "  JOIN NOVRA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO\n"
    "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
    "  LEFT JOIN NOVRA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
    "  LEFT JOIN NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS AND SP.OPERACAO = 'E'\n"
    "  LEFT JOIN NOVRA_FIS.V_NOTA_ENTRADA_ICMS VI ON VI.ID_ITEM_NOTA = I.SEQUENCIAL_ITEM_ENTRADA\n"
    "  LEFT JOIN NOVRA_FIS.V_NOTA_ENTRADA_PIS_COFINS VP ON VP.ID_ITEM_NOTA = I.SEQUENCIAL_ITEM_ENTRADA\n"
    "  LEFT JOIN NOVRA_FIS.BEM BE ON BE.ID_BEM = I.ID_BEM\n"
    "  LEFT JOIN NOVRA_FIS.BEM AG ON AG.ID_BEM = I.ID_AGREGADO\n"
    "  LEFT JOIN NOVRA_FIS.CATEGORIA CB ON CB.ID_CATEGORIA = I.ID_CATEGORIA_BEM\n"
    "  LEFT JOIN NOVRA_FIS.MARCA_BEM MB ON MB.ID_MARCA_BEM = I.ID_MARCA_BEM\n"
    "  LEFT JOIN NOVRA_FIS.MODELO_BEM MO ON MO.ID_MODELO_BEM = I.ID_MODELO_BEM\n"
    " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
    "   AND I.CODIGO_ALMOXARIFADO > 0 AND I.CODIGO_MATERIAL > 0 AND I.SEQUENCIAL_NOTA_ENTRADA > 0\n"
    " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA";

// The list's display formats, set each time it opens (the boxes' by the first row's composition).
void formataItens(TDataSet *ds)
{
    // Pairs of a display format and the space-separated fields that take it. Formats change what
    // is shown, not the stored value, so a unit price keeps its full precision whatever the mask.
    static const std::pair<const char *, const char *> formatos[] = {
        {"###,###,##0.00",
         "VALOR_TOTAL VALOR_IPI VALOR_MERCADORIA ICMS IPI PERCENTUAL_DESCONTO PERCENTUAL_ACRESCIMO VALOR_DESCONTO VALOR_ACRESCIMO "
         "VALOR_BASE_DEPRECIACAO_BEM VALOR_DEPRECIACAO_ACUMULADA BASE_CALCULO_ICMS_ST VALOR_ICMS_ST VALOR_ICMS_NFE BASE_CALCULO_ICMS DIFERENCIAL_ALIQUOTA "
         "VALOR_FRETE VALOR_IPI_NFE BASE_CALCULO_IPI BASE_CALCULO_COFINS VALOR_PIS_NFE VALOR_COFINS_NFE BASE_CALCULO_PIS BASE_CALCULO_ISS VALOR_ISS "
         "DESPESAS_ACESSORIAS DESPESAS_ADUANEIRAS IOF BASE_CALCULO_IMPORTACAO VALOR_IMPOSTO_IMPORTACAO BASE_CALCULO_ICMS_ST_RETIDO DESCONTO_NOTA "
         "VALOR_ICMS_ST_RETIDO IMPRIME_OBS_VALOR_ICMS IMPRIME_OBS_BASE_CALCULO_ICMS DIFAL_BASE_ICMS_DESTINO DIFAL_VALOR_ICMS_INICIO "
         "DIFAL_VALOR_ICMS_DESTINO DIFAL_VALOR_COMBATE_POBREZA BASE_DIFERENCIAL_ALIQUOTA VALOR_DESONERACAO VALOR_ICMS_DESTACADO_NFE "
         "VALOR_DIFERENCIAL_ALIQUOTA"},
        {"#0.00",
         "ALIQUOTA_ICMS_ST ALIQUOTA_ICMS_INTERNO CREDITO_PRESUMIDO_PIS_COFINS ALIQUOTA_ISS ALIQUOTA_ICMS_ST_RETIDO ALIQUOTA_RED_ICMS_ST_RETIDO "
         "IMPRIME_OBS_ALIQUOTA_ICMS IMPRIME_OBS_ALIQUOTA_REDUCAO IMPORT_VALOR_ADICIONAL_RENOV DIFAL_ALIQUOTA_ICMS_DESTINO DIFAL_PERCENTUAL_PARTILHA "
         "DIFAL_ALIQUOTA_REDUCAO_DESTINO DIFAL_ALIQUOTA_INTERESTADUAL DIFAL_PERCENTUAL_POBREZA ALIQUOTA_DESONERACAO ALIQUOTA_ESTADO_ORIGEM"},
        {",0.00", "PERCENTUAL_DESCONTO_ITEM VALOR_DESCONTO_ITEM TAXA_DEPRECIACAO_BEM VALOR_ORIGINAL_CIAP_BEM"},
        {",0.000", "VALOR_BASE_CIAP_BEM"},
        {",0.0000", "QUANTIDADE_UND ICMS_DIFERIDO"},
        {"#0.0000", "ALIQUOTA_PERCENTUAL_PIS ALIQUOTA_PERCENTUAL_COFINS"},
        {"###,###,##0.0000", "QUANTIDADE_CONVERSAO REDUCAO_ICMS ALIQUOTA_REDUCAO_ICMS_ST"},
        {"###,##0.000000", "CUSTO_MEDIO"},
        {"###,##0.0000000", "VALOR_UNITARIO"},
        {",0.0000000", "VALOR_UNITARIO_ITEM"},
        // The amounts the tax bands show beside the item's own, as money too.
        {"###,###,##0.00",
         "VALOR_ICMS_ISENTAS VALOR_ICMS_OUTRAS VALOR_IPI_ISENTAS VALOR_IPI_OUTRAS BASE_PIS_MI BASE_PIS_NT BASE_PIS_EX BASE_COFINS_MI BASE_COFINS_NT "
         "BASE_COFINS_EX BASE_CREDITO_PIS VALOR_CREDITO_PIS BASE_CREDITO_COFINS VALOR_CREDITO_COFINS"},
    };
    // Fields are looked up with FindField and skipped when absent, so the table may name a field
    // the query does not return. A misspelt name is skipped just as quietly and keeps its default
    // format.
    for (const auto &f : formatos)
        for (const QString &c : QString::fromLatin1(f.second).split(QLatin1Char(' ')))
            if (TField *campo = ds->FindField(c))
                campo->DisplayFormat = QString::fromLatin1(f.first);
    // The box quantity is set apart from the table because its format depends on the data, not on
    // the field alone.
    if (TField *caixa = ds->FindField(QStringLiteral("QUANTIDADE_CAIXA"))) {
        TField *composicao = ds->FindField(QStringLiteral("POSSUI_COMPOSICAO"));
        // A display format belongs to the field and not to a row, so one choice serves the whole
        // column. It is made right after opening, while the cursor is on the first row. An empty
        // list, or a first item without composition, shows whole boxes; a first item with
        // composition shows two decimals.
        caixa->DisplayFormat = composicao && !ds->IsEmpty() && composicao->AsInteger() != 0 ? QStringLiteral(",0.00") : QStringLiteral(",0");
    }
}

// The lines of the note's purchase orders, every material of them: the grid shows under an item
// those of its material. With :CODIGO_MATERIAL set, one material's only.
const char *const kItensOrdemCompra =
    "SELECT /*PRG #1754*/ IC.ANO_ORDEM_COMPRA, IC.NUMERO_ORDEM_COMPRA, IC.ID_ITEM_COMPRA, IC.CODIGO_MATERIAL, M.DESCRICAO DESCR_MATERIAL,\n"
    "       IC.QUANTIDADE, IC.QUANTIDADE_RECEBIDA, M.CODIGO_UNIDADE_MEDIDA, IC.VALOR_UNITARIO, IC.FRETE,\n"
    "       NVL(IC.VALOR_ICMS_ST, 0) + NVL(IC.VALOR_IPI, 0) VALOR_IMPOSTOS, IC.DESCONTO_VALOR, IC.ACRESCIMO_VALOR, IC.VALOR_TOTAL,\n"
    "       TO_CHAR(IC.ANO_ORDEM_COMPRA) || '/' || TO_CHAR(IC.NUMERO_ORDEM_COMPRA) ANO_NUMERO_ORDEM_COMPRA,\n"
    "       NVL(IC.QUANTIDADE, 0) - NVL(IC.QUANTIDADE_RECEBIDA, 0) QUANTIDADE_SALDO,\n"
    "       TO_CHAR(IC.CODIGO_MATERIAL) || ' - ' || M.DESCRICAO CODIGO_DESCRICAO_MATERIAL\n"
    "  FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
    "  JOIN NOVRA_MAT.ITEM_COMPRA IC ON IC.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA AND IC.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA\n"
    "  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL\n"
    " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND IC.CODIGO_MATERIAL = NVL(:CODIGO_MATERIAL, IC.CODIGO_MATERIAL)\n"
    " ORDER BY IC.CODIGO_MATERIAL, IC.ANO_ORDEM_COMPRA, IC.NUMERO_ORDEM_COMPRA, IC.ID_ITEM_COMPRA";

// One grid column: the dataset field it reads, its heading and its width. Shared by the items grid
// and the order lines under it.
struct ColunaGrade {
    const char *campo;
    // Headings hold accented letters and are converted with fromUtf8, while field names are plain
    // ASCII and go through fromLatin1. Swapping the two conversions garbles the accents.
    const char *titulo;
    int largura;
};

// Shown in this order, left to right. Each field must be a column or alias of kItensOrdemCompra;
// the two computed ones, ANO_NUMERO_ORDEM_COMPRA and VALOR_IMPOSTOS, exist only as aliases there.
const ColunaGrade kColunasOrdemCompra[] = {
    {"ANO_NUMERO_ORDEM_COMPRA", "Ano/OC", 80}, {"ID_ITEM_COMPRA", "Ítem OC", 60},         {"CODIGO_MATERIAL", "Material", 60},
    {"DESCR_MATERIAL", "Nome", 200},           {"QUANTIDADE", "Qtd. Solicitada", 90},     {"QUANTIDADE_RECEBIDA", "Qtd. Recebida", 90},
    {"CODIGO_UNIDADE_MEDIDA", "Und.", 40},     {"VALOR_UNITARIO", "Vl. Unitário", 80},    {"FRETE", "Frete", 70},
    {"VALOR_IMPOSTOS", "Impostos", 70},        {"DESCONTO_VALOR", "Desconto", 70},        {"ACRESCIMO_VALOR", "Acréscimo", 70},
    {"VALOR_TOTAL", "Total", 80},
};

// The bands of the items grid and their columns: the product, then each tax with its situation,
// base, rate, value and the amounts the books split it into.
struct BandaGrade {
    const char *titulo;
    // In display order. A field name may appear once per band or in one band only, but headings
    // such as "Base" or "CST" repeat from band to band, so code must find a column by its field
    // and not by its heading.
    std::vector<ColunaGrade> colunas;
};

// Returns the one shared description, built on the first call and constant from then on; callers
// hold a reference, not a copy.
const std::vector<BandaGrade> &bandasItens()
{
    // SELECIONADO must stay the first column of the first band. The check box is put on the view's
    // front column, the count of marked items reads column 0, and the locking of the mark during
    // an edit addresses column 0; a column placed before it would silently take over all three
    // roles.
    static const std::vector<BandaGrade> bandas = {
        {"Produto",
         {{"SELECIONADO", " ", 40},
          {"CODIGO_MATERIAL", "Código", 60},
          {"CODIGO_MATERIAL_FORNECEDOR", "Cód. Fabricante", 80},
          {"NOME_MATERIAL", "Nome", 200},
          {"CODIGO_ALMOXARIFADO", "Almox.", 45},
          {"NOTA_REMESSA", "Nota Remessa", 70},
          {"QUANTIDADE_CONVERSAO", "Quantidade", 80},
          {"UNIDADE_ENTRADA", "Und", 35},
          {"VALOR_UNITARIO_ITEM", "Unitário", 80},
          {"VALOR_TOTAL", "Valor Total", 85},
          {"PERCENTUAL_DESCONTO", "% Desconto", 60},
          {"VALOR_DESCONTO", "Desconto", 70},
          {"PERCENTUAL_ACRESCIMO", "% Acréscimo", 60},
          {"VALOR_ACRESCIMO", "Acréscimo", 70},
          {"VALOR_UNITARIO", "Custo Médio", 85},
          {"CODIGO_NATUREZA_OPERACAO", "CFOP", 45},
          {"CODIGO_CONTA_CONTABIL", "Conta Contábil", 90}}},
        {"ICMS",
         {{"CODIGO_SITUACAO_TRIBUTARIA", "CST", 40},
          {"BASE_CALCULO_ICMS", "Base", 80},
          {"ICMS", "Alíquota", 55},
          {"VALOR_ICMS_NFE", "Valor", 75},
          {"VALOR_ICMS_ISENTAS", "Isentas", 75},
          {"VALOR_ICMS_OUTRAS", "Outras", 75}}},
        {"ST", {{"BASE_CALCULO_ICMS_ST", "Base", 80}, {"ALIQUOTA_ICMS_ST", "Alíquota", 55}, {"VALOR_ICMS_ST", "Valor", 75}}},
        {"IPI",
         {{"SITUACAO_TRIBUTARIA_IPI", "CST", 40},
          {"BASE_CALCULO_IPI", "Base", 80},
          {"IPI", "Alíquota", 55},
          {"VALOR_IPI_NFE", "Valor", 75},
          {"VALOR_IPI_ISENTAS", "Isentas", 75},
          {"VALOR_IPI_OUTRAS", "Outras", 75}}},
        {"DIFAL",
         {{"BASE_DIFERENCIAL_ALIQUOTA", "Base", 80}, {"DIFERENCIAL_ALIQUOTA", "Alíquota", 55}, {"VALOR_DIFERENCIAL_ALIQUOTA", "Valor", 75}}},
        {"PIS",
         {{"SITUACAO_TRIBUTARIA_PIS", "CST", 40},
          {"BASE_CALCULO_PIS", "Base", 80},
          {"ALIQUOTA_PERCENTUAL_PIS", "Alíquota", 55},
          {"VALOR_PIS_NFE", "Valor", 75},
          {"BASE_PIS_MI", "Base MI", 75},
          {"BASE_PIS_NT", "Base NT", 75},
          {"BASE_PIS_EX", "Base EX", 75},
          {"BASE_CREDITO_PIS", "Base Crédito", 80},
          {"VALOR_CREDITO_PIS", "Valor Crédito", 80}}},
        {"COFINS",
         {{"SITUACAO_TRIBUTARIA_COFINS", "CST", 40},
          {"BASE_CALCULO_COFINS", "Base", 80},
          {"ALIQUOTA_PERCENTUAL_COFINS", "Alíquota", 55},
          {"VALOR_COFINS_NFE", "Valor", 75},
          {"BASE_COFINS_MI", "Base MI", 75},
          {"BASE_COFINS_NT", "Base NT", 75},
          {"BASE_COFINS_EX", "Base EX", 75},
          {"BASE_CREDITO_COFINS", "Base Crédito", 80},
          {"VALOR_CREDITO_COFINS", "Valor Crédito", 80}}},
    };
    return bandas;
}

// Expects a view without bands: the loop index is passed as the band number, which holds only
// while bands are added from zero in the same order.
void montaGradeItens(TcxGridDBBandedTableView *v)
{
    const std::vector<BandaGrade> &bandas = bandasItens();
    for (size_t b = 0; b < bandas.size(); ++b) {
        v->AddBand(QString::fromUtf8(bandas[b].titulo));
        for (const ColunaGrade &c : bandas[b].colunas)
            v->AddColumn(int(b), QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    }
    // The mark, a check box that posts at once; the items themselves change in the item editor.
    v->Columns.front().CheckBox = true;
    // Ticking the box therefore raises the same post events as a real change. The after-post
    // handler tells the two apart with mudancaDeMarca and sends nothing to the database for a
    // mark.
    v->ImmediatePost = true;
}

}  // namespace

// Prepares the query, its statements and events first and the widgets after. The after-open
// handler uses the grid view and the order-lines query created further down, so the item list must
// not be opened before this method has finished.
void TF_Nota_Entrada_Detalhe_Novo::montaItens()
{
    Q_Item_Entrada->SQL.SetText(QString::fromUtf8(kListaItens));
    Upd_Item_Entrada = new TUpdateSQL(this);
    Upd_Item_Entrada->setObjectName(QStringLiteral("Upd_Item_Entrada"));
    const QStringList c = colunasGravadas();
    QStringList sets, valores;
    for (const QString &n : c) {
        // The same expression goes into the update and the insert, so an item is stored alike
        // whichever statement runs. For ALIQUOTA_ICMS_NFE the update part reads "ALIQUOTA_ICMS_NFE
        // = NVL(:ICMS, 0)".
        sets << n + QStringLiteral(" = ") + valorGravado(n);
        valores << valorGravado(n);
    }
    // The OLD_ prefix binds the key as it was read, so the row is found by its original number.
    Upd_Item_Entrada->ModifySQL.SetText(QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_MAT.ITEM_ENTRADA SET ") + sets.join(QStringLiteral(", "))
                                        + QStringLiteral(" WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA"));
    // Column names and values come from the same list in the same order, and the three keys lead
    // both halves in the same order. The insert matches them by position, so any change must be
    // made on both sides.
    Upd_Item_Entrada->InsertSQL.SetText(QStringLiteral("INSERT /*PRG #1754*/ INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_MATERIAL, "
                                                       "SEQUENCIAL_ITEM_ENTRADA, ")
                                        + campos(c, QString()) + QStringLiteral(") VALUES (:SEQUENCIAL_NOTA_ENTRADA, :SEQUENCIAL_MATERIAL, :SEQUENCIAL_ITEM_ENTRADA, ")
                                        + valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    Upd_Item_Entrada->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG #1754*/ FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA"));
    Q_Item_Entrada->SetUpdateObject(Upd_Item_Entrada);
    // With cached updates a Post or Delete changes only the dataset; the rows reach the table when
    // ApplyUpdates runs in the after-post and after-delete handlers. This is what lets the marks
    // be posted without touching the database.
    Q_Item_Entrada->SetCachedUpdates(true);
    Q_Item_Entrada->AfterOpen = [this](TDataSet *ds) {
        formataItens(ds);
        const int remessa = view_ItensEntrada->ColumnIndex(QStringLiteral("NOTA_REMESSA"));
        // The shipment note column shows only when the setting is 1. The current state is compared
        // first so that the bands are laid out again only on a real change, not at each opening. A
        // negative index means the column is not in the view.
        if (remessa >= 0 && view_ItensEntrada->Columns[size_t(remessa)].Visible != (vRealizaApontamentoRetornoNotaRemessa == 1)) {
            view_ItensEntrada->Columns[size_t(remessa)].Visible = vRealizaApontamentoRetornoNotaRemessa == 1;
            view_ItensEntrada->BandsChanged();
        }
        // The order lines follow the item list: whenever that opens, they are read again for the
        // same note, taken from the list's own parameter.
        Q_ItensOrdemCompra->Close();
        Q_ItensOrdemCompra->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(Q_Item_Entrada->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
        // An empty material turns the condition into "material equals itself", so the lines of all
        // materials come in one read and the grid picks those of each item. Order lines without a
        // material drop out, as NULL does not equal NULL.
        Q_ItensOrdemCompra->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->Clear();
        Q_ItensOrdemCompra->Open();
    };
    // Moving to another item closes the order lines opened under the one left.
    Q_Item_Entrada->BeforeScroll = [this](TDataSet *) {
        // The detail level is created later in this method, hence the test before using it.
        if (view_ItensOrdemCompra)
            view_ItensOrdemCompra->CollapseAll();
    };
    Q_Item_Entrada->OnNewRecord = [this](TDataSet *ds) { Q_Item_EntradaNewRecord(ds); };
    Q_Item_Entrada->BeforePost = [this](TDataSet *ds) { Q_Item_EntradaBeforePost(ds); };
    Q_Item_Entrada->AfterPost = [this](TDataSet *ds) { Q_Item_EntradaAfterPost(ds); };
    Q_Item_Entrada->BeforeDelete = [this](TDataSet *ds) { Q_Item_EntradaBeforeDelete(ds); };
    Q_Item_Entrada->AfterDelete = [this](TDataSet *ds) { Q_Item_EntradaAfterDelete(ds); };
    // A real edit ends the mass-mark state, so its post is stored. While MarcaItens is running the
    // flag is left alone; otherwise its own Edit would clear it.
    Q_Item_Entrada->BeforeEdit = [this](TDataSet *) {
        if (!m_marcando)
            vSelecao = false;
    };
    // An inserted item always goes the full way through the storing, so the flag is cleared here
    // without a condition.
    Q_Item_Entrada->BeforeInsert = [this](TDataSet *) { vSelecao = false; };
    // Runs at each change of row. It stays out of the way during a mass mark, where refreshing the
    // button and the editor for each row passed would be wasted work.
    Q_Item_Entrada->AfterScroll = [this](TDataSet *ds) {
        if (vSelecao || !ds->Active())
            return;
        ExibeBotaoHistoricoOC();
        if (!F_Nota_Entrada_Detalhe_Item_Novo)
            return;
        // Edit1 is filled by hand with the current item's supplier code on each move, and without
        // this it would keep the code of the item left.
        if (TField *f = ds->FindField(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR")))
            F_Nota_Entrada_Detalhe_Item_Novo->Edit1->setText(f->AsString());
    };
    DS_Item_Entrada = new TDataSource(this);
    DS_Item_Entrada->SetDataSet(Q_Item_Entrada);
    // The item editor works on this same data source, so it shows and changes the grid's current
    // row and not a copy of it. The items' events set above therefore also run for what is done in
    // the editor.
    if (F_Nota_Entrada_Detalhe_Item_Novo)
        F_Nota_Entrada_Detalhe_Item_Novo->LigaItem(DS_Item_Entrada);

    // The tab: search, the marks and the grid's actions over the list.
    auto *v = new QVBoxLayout(TabSheetItens);
    auto *barra = new TPanel(TabSheetItens);
    barra->setObjectName(QStringLiteral("pnPesquisaItens"));
    TFormBuilder b(barra);
    b.Rotulo(QStringLiteral("Pesquisar por"));
    cbCampoPesq = b.Poe(new TComboBox(barra));
    cbCampoPesq->setObjectName(QStringLiteral("cbCampoPesq"));
    cbCampoPesq->SetItems({QStringLiteral("Código"), QStringLiteral("Descrição")});
    cbCampoPesq->SetItemIndex(0);
    cbCampoPesq->setEditable(false);
    edtPesq = b.Poe(new TEdit(barra), 2);
    edtPesq->setObjectName(QStringLiteral("edtPesq"));
    b_MarcarTodos = b.Botao(QStringLiteral("Selecionar Todos"), "b_MarcarTodos");
    b_DesmarcarTodos = b.Botao(QStringLiteral("Desmarcar Todos"), "b_DesmarcarTodos");
    b_add_item = b.Botao(QStringLiteral("Adiciona"), "b_add_item", QStringLiteral("Adiciona registro "));
    b_modifica_item = b.Botao(QStringLiteral("Modifica"), "b_modifica_item", QStringLiteral("Modifica registro "));
    b_exclui_item = b.Botao(QStringLiteral("Exclui"), "b_exclui_item", QStringLiteral("Exclui registro "));
    v->addWidget(barra);
    cxGridItens = new TcxGrid(TabSheetItens);
    cxGridItens->setObjectName(QStringLiteral("cxGridItens"));
    // The columns are built before the data source is attached, and the two change calls then lay
    // out the finished set.
    view_ItensEntrada = AddBandedView(cxGridItens);
    view_ItensEntrada->setObjectName(QStringLiteral("view_ItensEntrada"));
    montaGradeItens(view_ItensEntrada);
    view_ItensEntrada->SetDataSource(DS_Item_Entrada);
    view_ItensEntrada->BandsChanged();
    view_ItensEntrada->ColumnsChanged();
    // Under an item, the lines of the note's purchase orders of its material.
    Q_ItensOrdemCompra = NovaQuery(this, QStringLiteral("Q_ItensOrdemCompra"), QString::fromUtf8(kItensOrdemCompra));
    DS_ItensOrdemCompra = new TDataSource(this);
    DS_ItensOrdemCompra->SetDataSet(Q_ItensOrdemCompra);
    // Items and order lines are matched by CODIGO_MATERIAL on both sides. Two items of the same
    // material therefore show the same order lines.
    view_ItensOrdemCompra = new TcxGridDetailLevel(view_ItensEntrada, QStringLiteral("CODIGO_MATERIAL"));
    view_ItensOrdemCompra->setObjectName(QStringLiteral("view_ItensOrdemCompra"));
    for (const auto &col : kColunasOrdemCompra)
        view_ItensOrdemCompra->AddColumn(QString::fromLatin1(col.campo), QString::fromUtf8(col.titulo), col.largura);
    view_ItensOrdemCompra->SetDataSource(DS_ItensOrdemCompra, QStringLiteral("CODIGO_MATERIAL"));
    // Formats are set on opening because the fields are there to be found only then. Quantities
    // get four decimals, amounts two.
    Q_ItensOrdemCompra->AfterOpen = [](TDataSet *ds) {
        for (const char *c : {"VALOR_UNITARIO", "FRETE", "VALOR_IMPOSTOS", "DESCONTO_VALOR", "ACRESCIMO_VALOR", "VALOR_TOTAL"})
            ds->FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral("#,###,###,##0.00");
        for (const char *c : {"QUANTIDADE", "QUANTIDADE_RECEBIDA"})
            ds->FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral("#,###,###,##0.0000");
    };
    v->addWidget(cxGridItens, 1);

    b_add_item->OnClick = [this](QObject *s) { b_add_itemClick(s); };
    // The button, the double click and the menu entry all lead to the same handler, and the
    // handler itself checks that the button is enabled. Disabling the button is thus enough to
    // close all three ways.
    b_modifica_item->OnClick = [this](QObject *s) { b_modifica_itemClick(s); };
    b_exclui_item->OnClick = [this](QObject *s) { b_exclui_itemClick(s); };
    b_MarcarTodos->OnClick = [this](QObject *) { MarcaItens(1); };
    b_DesmarcarTodos->OnClick = [this](QObject *) { MarcaItens(0); };
    cbCampoPesq->OnClick = [this](QObject *s) { cbCampoPesqClick(s); };
    // Drops each typed character, so the search field is chosen from the list and not by typing.
    cbCampoPesq->OnKeyPress = [](QObject *, QChar &key) { key = QChar(); };
    edtPesq->OnChange = [this](QObject *s) { edtPesqChange(s); };
    view_ItensEntrada->OnDblClick = [this](QObject *s) { b_modifica_itemClick(s); };
    // The grid's own menu, its keys acting while the grid has the focus.
    auto *menu = new TPopupMenu(view_ItensEntrada);
    menu->setObjectName(QStringLiteral("PopupItens"));
    menu->ControlsOnly = true;
    menu->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"))->OnClick = [this](QObject *s) { b_add_itemClick(s); };
    menu->Add(QStringLiteral("Modifica"), QStringLiteral("Return"))->OnClick = [this](QObject *s) { b_modifica_itemClick(s); };
    menu->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"))->OnClick = [this](QObject *s) { b_exclui_itemClick(s); };
    menu->AttachTo(view_ItensEntrada);
    // The mark is not ticked while an item is being edited or inserted (a mark's own post is not one).
    auto marcaLivre = [this](bool livre) {
        if (!m_marcando && !vSelecao)
            view_ItensEntrada->SetColumnFocusing(0, livre);
    };
    // The lambda is captured by copy because marcaLivre is local to this method and gone by the
    // time the event fires.
    Q_Item_Entrada->AfterEdit = [marcaLivre](TDataSet *) { marcaLivre(false); };
    Q_Item_Entrada->AfterInsert = [marcaLivre](TDataSet *) { marcaLivre(false); };
    // A cancelled edit never reaches the after-post handler, which is the other place that frees
    // the mark, so it has to be freed here as well.
    Q_Item_Entrada->AfterCancel = [this](TDataSet *) { view_ItensEntrada->SetColumnFocusing(0, true); };
    montaCategoria();
}

// Tells whether the current row's mark differs from its value before the edit, counting an empty
// old value as 0. From 0 to 1 is a change; a quantity edited with the mark still at 0 is not. A
// new item starts with the mark at 0 and no old value, so it counts as unchanged and goes on to be
// stored.
bool TF_Nota_Entrada_Detalhe_Novo::mudancaDeMarca() const
{
    TField *f = Q_Item_Entrada->FindField(QStringLiteral("SELECIONADO"));
    if (!f || f->IsNull())
        return false;
    const QVariant antes = f->OldValue();
    return (antes.isNull() ? 0 : antes.toInt()) != f->AsInteger();
}

// Fills a new item in the dataset only; nothing is stored until it is posted with a material and
// values. The order matters where later values rest on earlier ones: the category's credits and
// the zeros come first, then what is copied from the note's last stored item.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaNewRecord(TDataSet *ds)
{
    // The editor may not exist, so each use of it is guarded, and the defaults are set with or
    // without it.
    TF_Nota_Entrada_Detalhe_Item_Novo *ed = F_Nota_Entrada_Detalhe_Item_Novo;
    TDataSet *n = MainTable;
    // Sets a default only if the dataset has the field, so names the query does not return are
    // passed over without an error.
    auto poe = [ds](const char *c, const QVariant &v) {
        if (TField *f = ds->FindField(QString::fromLatin1(c)))
            f->SetValue(v);
    };
    if (ed) {
        ed->b_fornecedor->setEnabled(true);
        ed->DBEdit11->setEnabled(true);
        ed->b_almoxarifado->setEnabled(true);
        ed->DBEdit1->SetReadOnly(false);
    }
    auto cat = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ C.CREDITA_ICMS, C.CREDITA_IPI FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                                           " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"));
    cat->ParamByName(QStringLiteral("CATEGORIA"))->SetValue(n->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value());
    cat->Open();
    // Without a category row the item credits ICMS and does not credit IPI. With one, its two
    // flags are taken as they are; an empty flag stays empty in the dataset and is stored as 0 by
    // the NVL in valorGravado.
    if (cat->IsEmpty()) {
        poe("CREDITA_ICMS", 1);
        poe("CREDITA_IPI", 0);
    } else {
        poe("CREDITA_ICMS", cat->Fields(0)->Value());
        poe("CREDITA_IPI", cat->Fields(1)->Value());
    }
    // Ties the item to the note through its key. The note must already have its number here, as
    // neither the insert statement nor the search for the last item works without it.
    poe("SEQUENCIAL_NOTA_ENTRADA", n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    // The item's number is drawn now and not at the insert, so it is already known to whatever
    // uses the item before it is stored.
    poe("SEQUENCIAL_ITEM_ENTRADA", ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_ITEM_ENTRADA")));
    for (const char *c : {"CALCULAR_DEPRECIACAO", "TPVIA_TRANSPORTE_INTERMEDIARIO", "IMPORT_TIPO_INTERMEDIADOR"})
        poe(c, 1);
    // Fields that start at 0 and not empty. The release flags appear under their copies ending in
    // "1", because those are the ones valorGravado stores. SELECIONADO must be among them so that
    // a new item starts unmarked.
    for (const char *c :
         {"CREDITA_PIS", "CREDITA_COFINS", "VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "VALOR_MERCADORIA", "APLICACAO_DIRETA",
          "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA", "VALOR_BASE_CIAP_BEM",
          "VALOR_ORIGINAL_CIAP_BEM", "GERAR_CIAP_BEM", "CREDITA_ICMS_ST", "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST",
          "VALOR_ICMS_ST", "DESPESAS_ACESSORIAS", "TRIBUTACAO_ALTERADA_MANUAL", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
          "CREDITO_PRESUMIDO_PIS_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "VALOR_ISS", "ALIQUOTA_ISS",
          "BASE_CALCULO_ISS", "BASE_CALCULO_IMPORTACAO", "VALOR_IMPOSTO_IMPORTACAO", "DESPESAS_ADUANEIRAS", "IOF", "DESTACA_IPI_BASE_CALCULO_ICMS",
          "DESCONTO_NOTA", "VALOR_ICMS_ST_RETIDO", "IMPRIME_OBS_LIVROS", "IMPORT_VALOR_ADICIONAL_RENOV", "NAO_CONSIDERA_DESCONTO",
          "LIBERADO_VALOR_ICMS_NFE1", "LIBERADO_VALOR_IPI_NFE1", "LIBERADO_VALOR_PIS_NFE1", "LIBERADO_VALOR_COFINS_NFE1", "LIBERADO_VALOR_ISS1",
          "LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL", "BASE_DIFERENCIAL_ALIQUOTA", "LIBERA_BASE_DIF_ALIQUOTA", "ICMS_DIFERIDO",
          "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO", "LIBERA_VALOR_DESONERACAO1", "VALOR_ICMS_DESTACADO_NFE", "ALIQUOTA_ESTADO_ORIGEM",
          "VALOR_DIFERENCIAL_ALIQUOTA", "PREV_POSSUI_CONTRIBUICAO", "SELECIONADO"})
        poe(c, 0);
    // A missing or empty setting becomes 0 through toInt.
    poe("CREDITA_DIFERENCIAL_ALIQUOTA",
        BuscaValor(QStringLiteral("NOVRA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("CREDITA_DIFERENCIAL_ALIQUOTA"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"),
                   QString(), n->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value())
            .toInt());
    // For an import note the field and the editor's radio group are set together, so that the
    // screen agrees with the record from the start.
    if (TField *imp = n->FindField(QStringLiteral("IMPORTACAO")); imp && imp->AsInteger() == 1) {
        poe("TIPO_DI", 0);
        if (ed)
            ed->cxDBRadioGroup2->SetItemIndex(0);
    }
    // The last stored item's nature and ICMS situation are the likeliest for the next.
    auto ultimo = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ I.CODIGO_NATUREZA_OPERACAO, I.CODIGO_SITUACAO_TRIBUTARIA FROM NOVRA_MAT.ITEM_ENTRADA I\n"
                                              " WHERE I.SEQUENCIAL_ITEM_ENTRADA = (SELECT MAX(X.SEQUENCIAL_ITEM_ENTRADA) FROM NOVRA_MAT.ITEM_ENTRADA X\n"
                                              "                                     WHERE X.SEQUENCIAL_NOTA_ENTRADA = :NOTA)"));
    ultimo->ParamByName(QStringLiteral("NOTA"))->SetValue(n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    ultimo->Open();
    // The last item is the one with the highest number on this note. On a note without stored
    // items nothing is copied and both fields stay as they are.
    if (!ultimo->IsEmpty()) {
        // An empty nature is not copied, and the exit handler is then not run either. When there
        // is one, the handler is called directly, since setting a field from code raises no exit
        // event.
        if (!ultimo->Fields(0)->IsNull()) {
            poe("CODIGO_NATUREZA_OPERACAO", ultimo->Fields(0)->Value());
            if (ed)
                ed->DBEdit18Exit(ed);
        }
        if (!ultimo->Fields(1)->IsNull() && !ultimo->Fields(1)->AsString().isEmpty())
            poe("CODIGO_SITUACAO_TRIBUTARIA", ultimo->Fields(1)->Value());
    }
    // These codes are text. Written as a number, a value such as "003" would lose its leading
    // zeros and no longer match its situation.
    poe("SITUACAO_TRIBUTARIA_PIS", QStringLiteral("70"));
    poe("SITUACAO_TRIBUTARIA_COFINS", QStringLiteral("70"));
    if (ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860)
        poe("SITUACAO_TRIBUTARIA_IPI", QStringLiteral("003"));
    if (ed) {
        ed->DBEdit1->SetReadOnly(false);
        ed->DBEdit1->setEnabled(true);
        SetColor(ed->DBEdit1, clr::clWindow);
        // The intermediary field is shown for the second and third choices of the group, indexes 1
        // and 2, and hidden for the first or for none.
        const bool intermediador = ed->rgTipoIntermediador->ItemIndex() == 1 || ed->rgTipoIntermediador->ItemIndex() == 2;
        ed->edIntermediador->setVisible(intermediador);
    }
}

// Decides what a post means. A change of mark stays in the dataset, an incomplete item stays there
// too, and a complete one is sent to the table, after which the note's totals and generated tax
// lines are brought up to date. Moving the member's unit into a local variable leaves the member
// empty for the next post, whichever way this method ends.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterPost(TDataSet *ds)
{
    // The post's unit (opened by the checks) closes here: confirmed with the storing, undone
    // with it when the storing fails.
    std::unique_ptr<UnidadeTrabalho> unidade = std::move(m_unidadeItem);
    view_ItensEntrada->SetColumnFocusing(0, true);
    // Either test alone would miss a case: a single tick is seen by mudancaDeMarca, while a mass
    // mark that leaves a row's value as it was is seen only through vSelecao.
    if (mudancaDeMarca() || vSelecao) {
        if (unidade)
            unidade->confirma();
        return;
    }
    // An item is sent once it has a material, a unit price above 0 and a merchandise value above
    // 0. With a material and a price of 10 but a merchandise value of 0 it remains a pending
    // change in the dataset, and neither totals nor tax lines are touched.
    const bool grava = !ds->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->IsNull() && ds->FieldByName(QStringLiteral("VALOR_UNITARIO_ITEM"))->AsFloat() > 0
                       && ds->FieldByName(QStringLiteral("VALOR_MERCADORIA"))->AsFloat() > 0;
    if (!grava) {
        if (unidade)
            unidade->confirma();
        return;
    }
    // When the checks left no unit open, one is opened here, so the code below can always rely on
    // having one.
    if (!unidade)
        unidade = std::make_unique<UnidadeTrabalho>(Q_Item_Entrada->database(), QStringLiteral("NOVRA_ITEM_ENTRADA"));
    TF_Nota_Entrada_Detalhe_Item_Novo *ed = F_Nota_Entrada_Detalhe_Item_Novo;
    // Must come before the totals and the tax lines: both are worked out after the item is in its
    // table, within the same unit.
    Q_Item_Entrada->ApplyUpdates();
    // Here the discount difference is passed as 0; the deletion calls the same method with the
    // item's discount negated.
    if (!DBEdtDescontos->isEnabled() && ed)
        ed->configurarCampoDesconto(QStringLiteral("S"), 0, 0);
    AtualizaValorNota();
    Valor_Total();
    if (ed) {
        // With this setting at 1 the two controls are locked after the post, otherwise they are
        // opened for the next item.
        const bool grade = ValorConfiguracao(QStringLiteral("COMPRA_GRADE")).toInt() == 1;
        ed->DBEdit1->SetReadOnly(grade);
        ed->b_fornecedor->setEnabled(!grade);
    }
    habilitaDataEntradaPorCusto();
    // The generated tax lines again, in the same unit as the item (no commit of their own).
    const QVariant nota = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    // Runs after the item is written and before the unit is confirmed, so the item and its tax
    // lines are kept or undone together.
    regeraTributacaoGerada(nota);
    unidade->confirma();
    // The pending changes are dropped only after the unit is confirmed. In the other order, a
    // failed confirmation would leave a dataset that believes its rows are stored.
    Q_Item_Entrada->CommitUpdates();
    // Called a second time because the tax lines have been generated again since the first call.
    AtualizaValorNota();
}

void TF_Nota_Entrada_Detalhe_Novo::GravaLogErroMultiCTE(const QString &texto)
{
    // An unattended multi-CT-e import runs on the workspace's current row: the text is that row's.
    TF_Nota_Entrada_Novo *ws = F_Nota_Entrada_Novo;
    // Without an open import list, or with an empty one, there is no row to attach the text to and
    // the call does nothing, so callers may use it in an ordinary, attended session too.
    if (!ws || !ws->Q_MultiCTE || !ws->Q_MultiCTE->Active() || ws->Q_MultiCTE->IsEmpty())
        return;
    ws->GravaLogErroMultiCTE(ws->Q_MultiCTE->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsInteger(), texto);
}

// Sets the mark of every row to 1 or 0 without storing anything. Two flags share the work:
// m_marcando keeps the before-edit handler from clearing vSelecao, and vSelecao makes the
// after-post handler leave early. The cursor returns to the row it was on.
void TF_Nota_Entrada_Detalhe_Novo::MarcaItens(int valor)
{
    TQuery *q = Q_Item_Entrada;
    // Kept to come back to at the end. On an empty list the loop does not run, and the tests for a
    // value above 0 keep an unusable row number from being set.
    const int linha = q->RecNo();
    q->DisableControls();
    m_marcando = true;
    try {
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            q->FieldByName(QStringLiteral("SELECIONADO"))->SetValue(valor);
            // Set between Edit and Post so it holds whatever the edit did to it. It matters most
            // for rows whose mark does not change: clearing a row already at 0 is no change for
            // mudancaDeMarca, and without this flag the post would store the item and regenerate
            // the tax lines.
            vSelecao = true;
            q->Post();
        }
    } catch (...) {
        // The same restoring as on the normal way out, then the error goes on to the caller.
        // Controls left disabled would freeze the grid, and a flag left set would make later posts
        // pass for marks.
        m_marcando = false;
        if (linha > 0)
            q->SetRecNo(linha);
        q->EnableControls();
        vSelecao = false;
        throw;
    }
    m_marcando = false;
    if (linha > 0)
        q->SetRecNo(linha);
    q->EnableControls();
    // Cleared last, since returning to the old row fires the after-scroll handler, which should
    // still see the mass mark in progress.
    vSelecao = false;
}

int TF_Nota_Entrada_Detalhe_Novo::QuantidadeItensSelecionados()
{
    // The grid's data rows whose mark is ticked (all the view shows, however it is sorted).
    int marcados = 0;
    TcxGridDBBandedTableView *v = view_ItensEntrada;
    // The mark's column by position; its cell is compared as text with the value the check box
    // uses for ticked.
    const TcxGridDBColumn &marca = v->Columns.front();
    for (int r = 0; r < v->ViewRowCount(); ++r)
        if (v->ViewCellValue(r, 0).toString() == marca.ValueChecked)
            ++marcados;
    return marcados;
}

void TF_Nota_Entrada_Detalhe_Novo::cbCampoPesqClick(QObject *)
{
    // A text typed for one field is of no use for the other, so changing the field empties the
    // box. Clearing raises the change event, which returns at once on empty text.
    edtPesq->clear();
    // The focus is moved only when the form is on screen, as this handler can also run while it is
    // being prepared.
    if (isVisible())
        edtPesq->setFocus();
}

// Searches at each keystroke. Empty text or a closed list leaves the cursor where it is, and so
// does a search that finds nothing.
void TF_Nota_Entrada_Detalhe_Novo::edtPesqChange(QObject *)
{
    const QString texto = edtPesq->text();
    if (texto.isEmpty() || !Q_Item_Entrada->Active())
        return;
    const QVariant nota = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    if (cbCampoPesq->ItemIndex() == 0) {
        bool numero = false;
        // The whole text must be a number: "120" passes, "12a" does not. A text that fails empties
        // the box, which calls this handler again with empty text and ends there.
        const double codigo = texto.toDouble(&numero);
        if (!numero) {
            edtPesq->clear();
            return;
        }
        Q_Item_Entrada->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA;CODIGO_MATERIAL"), QVariantList{nota, codigo}, loCaseInsensitive | loPartialKey);
    } else {
        // Searching by name accepts a beginning and ignores case, so "par" stops at the first item
        // whose name starts with "PAR".
        Q_Item_Entrada->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA;NOME_MATERIAL"), QVariantList{nota, texto}, loCaseInsensitive | loPartialKey);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick(QObject *)
{
    // The menu and its key call this handler directly, so the button's state is checked here and
    // not left to the button.
    if (!b_add_item->isEnabled())
        return;
    TDataSet *n = MainTable;
    if (!editando(n))
        n->Edit();
    // The note goes through Grava before the item is created, because a new item takes its key and
    // category from the note. Grava may end the edit, so the note is put back into edit mode
    // afterwards if needed.
    Grava();
    if (!editando(n))
        n->Edit();
    TQuery *itens = Q_Item_Entrada;
    if (F_Nota_Entrada_Detalhe_Item_Novo)
        F_Nota_Entrada_Detalhe_Item_Novo->NovoRegistro(itens);
    habilitaDesabilitaCampos();
    // Reads the list again so that the fields computed by the query are right for the new item.
    // The marks start again at 0.
    reabreNaNota(Q_Item_Entrada);
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick(QObject *)
{
    if (!b_modifica_item->isEnabled() || Q_Item_Entrada->IsEmpty())
        return;
    TF_Nota_Entrada_Detalhe_Item_Novo *ed = F_Nota_Entrada_Detalhe_Item_Novo;
    if (ed) {
        // The counterpart of the settings for a new item: for an existing one DBEdit1 is read-only
        // and the supplier button is off, while the warehouse can still be changed.
        ed->DBEdit11->setEnabled(true);
        ed->b_almoxarifado->setEnabled(true);
        ed->DBEdit1->SetReadOnly(true);
        ed->b_fornecedor->setEnabled(false);
    }
    NotaImportadaXML = false;
    TQuery *itens = Q_Item_Entrada;
    if (ed)
        ed->AlteraRegistro(itens);
    // The editor may have changed the material or the taxes, on which many of the list's looked-up
    // columns depend, so the list is read again even if nothing was altered.
    reabreNaNota(Q_Item_Entrada);
}

// Deletes the marked items after one confirmation. Each Delete runs the before and after handlers,
// which remove the dependent rows and write the deletion; the unit opened here surrounds them all.
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_itemClick(QObject *)
{
    TQuery *q = Q_Item_Entrada;
    if (!b_exclui_item->isEnabled() || !q->Active() || q->IsEmpty())
        return;
    const int marcados = QuantidadeItensSelecionados();
    // An imported note is emptied as a whole or not at all: with 5 items, 3 marked stops here and
    // 5 marked goes on. With none marked, this warning appears and not the one below.
    if (MainTable->FieldByName(QStringLiteral("IMPORTADA"))->AsInteger() == 1 && marcados != q->rowCount()) {
        MessageBox(QStringLiteral("Atenção! ") + QLatin1Char('\n') + QStringLiteral("Selecione Todos os itens para realizar a exclusão.") + QLatin1Char('\n')
                       + QStringLiteral("Não é permitido excluir itens individuais quando a Nota Fiscal for importada por XML"),
                   QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        return;
    }
    if (marcados == 0) {
        MessageBox(QStringLiteral("Não há ítens selecionados!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox(QStringLiteral("Deseja excluir todos os registros selecionados?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // All the marked items or none: one unit over the deletions.
    UnidadeTrabalho unidade(q->database(), QStringLiteral("NOVRA_EXCLUI_ITENS"));
    q->DisableControls();
    try {
        q->First();
        // After a Delete the cursor already stands on the following row, so Next is called only
        // for rows that stay. Calling it after a Delete as well would skip a row: with items 1, 2
        // and 3 marked, item 2 would be left.
        while (!q->Eof()) {
            if (q->FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 1)
                q->Delete();
            else
                q->Next();
        }
        // Inside the try, so that a failure to confirm is handled like a failed deletion.
        unidade.confirma();
    } catch (...) {
        // Also the way taken when the user answers No to a question in the before-delete handler:
        // its Abort arrives here and the items already deleted come back as well. The item's own
        // unit may still be open at that point and is dropped. The list must be read again, as the
        // dataset has already let go of rows that the table still holds.
        unidade.desfaz();
        m_unidadeItem.reset();
        q->EnableControls();
        reabreNaNota(q);
        throw;
    }
    q->EnableControls();
}

// Asks the user what has to be asked, then opens the item's unit and removes what hangs on the
// item. The questions come first, so an Abort leaves nothing begun. The item's own row is deleted
// by the after-delete handler, which takes over the unit.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforeDelete(TDataSet *ds)
{
    vSelecao = false;
    // Drops a unit left by an earlier attempt that did not reach its after handler, so that it
    // does not get mixed up with this deletion.
    m_unidadeItem.reset();
    const QVariant item = ds->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value();
    // Runs a count for this item. A COUNT without grouping gives exactly one row, so the first
    // field can be read without testing for an empty result.
    auto conta = [&item](const QString &sql, const QVariantMap &extra = {}) {
        auto q = NovaConsulta(sql);
        q->ParamByName(QStringLiteral("ITEM"))->SetValue(item);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            q->ParamByName(it.key())->SetValue(it.value());
        q->Open();
        return q->Fields(0)->AsInteger();
    };
    // The question appears only if at least one printed label exists; with a count of 0 the
    // message box is not reached.
    if (conta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_MAT.LOTE_VALIDADE L WHERE L.SEQUENCIAL_ITEM_ENTRADA = :ITEM AND L.ETIQUETA_IMPRESSA = 1")) > 0
        && MessageBox(QStringLiteral("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão as etiquetas deverão ser "
                                     "substituídas!Deseja continuar?"),
                      QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        Abort();
    // Adjustments are looked up by note and material, not by item, so two items of the same
    // material on one note both raise the question.
    auto ajuste = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE A\n"
                                              " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND A.CODIGO_MATERIAL = :MATERIAL"));
    ajuste->ParamByName(QStringLiteral("NOTA"))->SetValue(ds->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    ajuste->ParamByName(QStringLiteral("MATERIAL"))->SetValue(ds->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    ajuste->Open();
    if (ajuste->Fields(0)->AsInteger() > 0
        && MessageBox(QStringLiteral("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o ajuste será excluído também. Deseja Continuar?"),
                      QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        Abort();
    // The item's dependent rows and the item itself in one unit (inside the caller's when open).
    m_unidadeItem = std::make_unique<UnidadeTrabalho>(Q_Item_Entrada->database(), QStringLiteral("NOVRA_EXCLUI_ITEM"));
    // Dependent rows go before the item, whose row is still in its table at this point. Table
    // names cannot be bound as parameters, so they come from this fixed list, while the item
    // number is bound.
    for (const char *tabela : {"NOVRA_MAT.ITEM_ENTRADA_ADICAO", "NOVRA_MAT.ITEM_ENTRADA_BEM", "NOVRA_FIS.LOCALIZACAO_BEM"}) {
        auto q = NovaConsulta(QStringLiteral("DELETE /*PRG #1754*/ FROM %1 WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM").arg(QString::fromLatin1(tabela)));
        q->ParamByName(QStringLiteral("ITEM"))->SetValue(item);
        q->ExecSQL();
    }
    if (F_Nota_Entrada_Detalhe_Item_Novo)
        F_Nota_Entrada_Detalhe_Item_Novo->excluirCiapItem(item.toDouble());
    if (!DBEdtDescontos->isEnabled() && F_Nota_Entrada_Detalhe_Item_Novo) {
        // The discount is read from the table while the item's row still exists; after the
        // deletion there would be nothing to read. It is passed negated: an item with a discount
        // of 25.00 passes -25.00. An item not stored yet gives an empty value, hence 0.
        const QVariant desconto = BuscaValor(QStringLiteral("NOVRA_MAT.ITEM_ENTRADA"), QStringLiteral("VALOR_DESCONTO_ITEM"), QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
                                             QString(), item);
        F_Nota_Entrada_Detalhe_Item_Novo->configurarCampoDesconto(QStringLiteral("S"), -desconto.toDouble(), 0);
    }
}

// Writes the deletion prepared by the before handler and closes its unit. If anything here throws,
// the unit goes out of scope unconfirmed, and the dependent rows deleted earlier come back with
// the item.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterDelete(TDataSet *ds)
{
    std::unique_ptr<UnidadeTrabalho> unidade = std::move(m_unidadeItem);
    if (!unidade)
        unidade = std::make_unique<UnidadeTrabalho>(Q_Item_Entrada->database(), QStringLiteral("NOVRA_EXCLUI_ITEM"));
    Q_Item_Entrada->ApplyUpdates();
    // When the last item of the note is gone, the rate-difference titles have nothing left to rest
    // on and are removed in the same unit.
    if (ds->IsEmpty())
        ExcluiTitulosDifal(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
                           MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat());
    unidade->confirma();
    // The cache forgets the deleted item here, even when a surrounding unit may still be undone.
    // That is why a failed deletion of several items has to read the list again.
    Q_Item_Entrada->CommitUpdates();
}

// Does nothing unless the company's setting is 1; a missing setting counts as 0. It opens no unit
// of its own, so the deletion stands or falls with the caller's.
void TF_Nota_Entrada_Detalhe_Novo::ExcluiTitulosDifal(double codigo_empresa, double sequencial_nota_entrada)
{
    const QVariant gera = BuscaValor(QStringLiteral("NOVRA_MAT.PARAMETRO_MATERIAIS"), QStringLiteral("GERAR_TITULO_PAGAR_DIFAL"), QStringLiteral("CODIGO_EMPRESA"),
                                     QString(), codigo_empresa);
    if (gera.toInt() != 1)
        return;
    // The titles are found through the note's tax lines, so this must run while those lines still
    // exist: once they are deleted the inner query returns nothing and the titles stay. Lines
    // without a rate difference are left out, which spares the note's other titles.
    auto q = NovaConsulta(QStringLiteral("DELETE /*PRG #1754*/ FROM NOVRA_FIN.TITULO_PAGAR\n"
                                         " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
                                         "   AND SEQUENCIAL_TRIBUTACAO_ENTRADA IN (SELECT T.SEQUENCIAL_TRIBUTACAO_ENTRADA FROM NOVRA_MAT.TRIBUTACAO_ENTRADA T\n"
                                         "                                          WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND T.CODIGO_TIPO_TRIBUTACAO = 4\n"
                                         "                                            AND T.CODIGO_TIPO_IMPOSTO = 1 AND T.DIFERENCIAL_ALIQUOTA IS NOT NULL)"));
    q->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(sequencial_nota_entrada);
    q->ExecSQL();
}

// Recalculates the items' unit cost, but only when the taxes call for it. The decision is taken
// from the item the cursor is on after reopening and then applied to all of them.
void TF_Nota_Entrada_Detalhe_Novo::atualizaDadosCustoMedioUnitario()
{
    reabreNaNota(Q_Item_Entrada);
    TQuery *q = Q_Item_Entrada;
    if (q->IsEmpty())
        return;
    // Reads the row of one tax situation. The query object is returned open, so the caller can
    // test for an empty result and read the fields.
    auto le = [](const QString &sql, const QVariant &cst) {
        auto s = NovaConsulta(sql);
        s->ParamByName(QStringLiteral("CST"))->SetValue(cst);
        s->Open();
        return s;
    };
    auto ipi = le(QStringLiteral("SELECT /*PRG #1754*/ S.CODIGO_TIPO_TRIBUTACAO FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI S WHERE S.CODIGO_SITUACAO_IPI = :CST"),
                  q->FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))->Value());
    // A situation that is not found counts as a yes. The three taxes are asked in turn, and the
    // later queries are not run once one has answered yes.
    bool reposta = ipi->IsEmpty() || ipi->Fields(0)->AsInteger() == 1;
    if (!reposta) {
        auto icms = le(QStringLiteral("SELECT /*PRG #1754*/ S.CODIGO_TIPO_TRIBUTACAO, S.SUBSTITUICAO_TRIBUTARIA FROM NOVRA_FIS.SITUACAO_TRIBUTARIA S\n"
                                      " WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CST"),
                       q->FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->Value());
        // Type 1 or tax substitution is enough for ICMS. An empty substitution flag reads as 0 and
        // does not count.
        reposta = icms->IsEmpty() || icms->Fields(0)->AsInteger() == 1 || icms->Fields(1)->AsInteger() == 1;
    }
    if (!reposta) {
        auto pis = le(QStringLiteral("SELECT /*PRG #1754*/ S.CODIGO_TIPO_TRIBUTACAO, NVL(S.TRIBUTADO_ALIQUOTA_ZERO, 0) FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S\n"
                                     " WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CST"),
                      q->FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"))->Value());
        // For PIS, type 1 counts only if the situation is not taxed at rate zero. For example, IPI
        // of type 2, ICMS of type 2 without substitution and PIS of type 1 with the zero-rate flag
        // at 1 give no in all three, and the method ends without changing an item.
        reposta = pis->IsEmpty() || (pis->Fields(0)->AsInteger() == 1 && pis->Fields(1)->AsInteger() != 1);
    }
    if (!reposta)
        return;
    reabreNaNota(q);
    solicita_boletim_ocorrencia = 0;
    TF_Nota_Entrada_Detalhe_Item_Novo *ed = F_Nota_Entrada_Detalhe_Item_Novo;
    // Each Post goes through the after-post handler, so a complete item is stored and the note's
    // tax lines are regenerated once per item. Unless the caller holds a unit around the loop,
    // each item is confirmed on its own.
    for (q->First(); !q->Eof(); q->Next()) {
        if (ed)
            ed->MainTableItem = q;
        // The row must be in edit mode before Valor_Unitario runs, as that call is the only thing
        // between Edit and Post that can change it. The editor's item table is pointed at this
        // query first so that it works on the current row.
        q->Edit();
        if (ed)
            ed->Valor_Unitario();
        q->Post();
    }
}
