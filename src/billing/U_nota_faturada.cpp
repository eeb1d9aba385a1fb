/*
 * Shows the invoices of the load list that is current in F_Faturamento and runs the actions on
 * them: printing notes and duplicates, cancelling, deleting and changing the observation. The
 * constructor prepares queries and controls; FormShow reads the switches such as utiliza_nfe and
 * controla_formulario, and Ativa_Query fills the grid and its totals. Q_Nota_FiscalAfterScroll
 * then enables the buttons by the situation of the current note. A print run gathers the keys of
 * the selected notes into clausula_in or the clause lists and hands over to the configured layout.
 * Actions that change notes reload the list afterwards.
 */
#include "billing/U_nota_faturada.h"

#include "billing/U_Faturamento.h"
#include "billing/U_Nota_Faturada_Dialogos.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/ExportacaoModulo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

// The address of this pointer is passed to the configured layouts, so it must be set while a print
// runs. The destructor resets it only if it still points at the instance being destroyed.
TF_Nota_Faturada *F_Nota_Faturada = nullptr;

namespace {

// LINHA and MAIOR_NOTA are window results, the same on each row, so any row gives the count for
// the footer. The inner join on FUNCIONARIO by USER brings the user's permission
// ALTERAR_NOTA_SAIDA, and a session without an employee row therefore sees no notes. The category
// comes from the note, or from its order when the note has none; a note with neither drops out.
// NVL on ORIGEM keeps notes whose origin is null, which a plain comparison with 'M' would lose.
const QString kSqlNotaFiscal = QStringLiteral(
    "SELECT /*PRG#4492*/ NS.*, P.NUMERO_PEDIDO, NVL(P.MERCADO, 'I') TIPO_MERCADO,\n"
    "       CP.DESCRICAO DESCRICAO_CATEGORIA, CP.OPERACAO OPERACAO_PEDIDO, CP.SERIE SERIE_CATEGORIA, CP.ESPECIE ESPECIE_CATEGORIA,\n"
    "       NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) GERA_DOC_SEM_VALIDADE_FISCAL,\n"
    "       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, C.RAZAO_SOCIAL, C.NOME_FANTAZIA,\n"
    "       DECODE(NS.SITUACAO, 'G', 'Gerada', 'I', 'Impressa', 'C', 'Cancelada', 'R', 'Denegada', NULL) DESCRICAO_SITUACAO,\n"
    "       DECODE(EC.TIPO, 'CO', 'Sim', 'Não') BOLETO, DECODE(EC.TIPO, 'CA', 'Sim', 'Não') DUPLICATA,\n"
    "       COUNT(*) OVER () LINHA, MAX(NS.NOTA_SAIDA) OVER () MAIOR_NOTA, F.ALTERAR_NOTA_SAIDA,\n"
    "       PA.CODIGO_PAIS, NOVRA.SO_NUMERO(NVL(E.CGC, E.CNPJ)) CNPJ, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF,\n"
    "       (SELECT COUNT(*) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "         WHERE RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) EXISTE_TITULO\n"
    "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
    "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
    "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
    "  JOIN NOVRA_FIS.PAIS PA ON PA.ID_PAIS = E.ID_PAIS\n"
    "  JOIN NOVRA_RH.FUNCIONARIO F ON F.USERNAME = USER\n"
    "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)\n"
    "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
    " WHERE NS.SEQUENCIAL_ROMANEIO = :romaneio AND NS.SEQUENCIAL_NOTA_SAIDA > 0 AND NS.SEQUENCIAL_ROMANEIO > 0\n"
    "   AND NVL(NS.ORIGEM, ' ') <> 'M'\n"
    " ORDER BY NS.NOTA_SAIDA");

// A customer's column, taken from the customer's entity under the METODO_C and METODO_F
// calculation methods.
QString doCliente(const char *entidade, const char *cliente)
{
    // Returns a piece of SQL, so the query around it must define the aliases CFG and EN. With
    // doCliente("EN.CEP", "C.CEP") the entity's CEP is taken under the two methods when the LEFT
    // JOIN found an entity; a customer without one falls back to C.CEP even then.
    return QStringLiteral("CASE WHEN CFG.METODO IN ('METODO_C', 'METODO_F') AND EN.ID_ENTIDADE IS NOT NULL THEN %1 ELSE %2 END")
        .arg(QLatin1String(entidade), QLatin1String(cliente));
}

// The note query of the layouts; it ends at its WHERE clause, so a layout appends its selection.
const QString kSqlImprimeNota = QStringLiteral(
    "SELECT /*PRG#4492*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_PEDIDO, NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.SITUACAO,\n"
    "       NOTA_SAIDA.NOTA_SAIDA, CP.SERIE SERIE_CATEGORIA, CP.ESPECIE ESPECIE_CATEGORIA, NVL(CP.VALIDA_SUFRAMA, 0) VALIDA_SUFRAMA,\n"
    "       NAT.DESCRICAO DESCRICAO_NATUREZA_OPERACAO,\n"
    "       NVL(NOTA_SAIDA.CFOP, TO_CHAR(NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO)) CODIGO_NATUREZA_OPERACAO,\n"
    "       TO_CHAR(NVL(EN.CODIGO_ENTIDADE, C.CODIGO_CLIENTE)) || ' - ' || C.RAZAO_SOCIAL NOME_CLIENTE,\n"
    "       DECODE(C.UF, 'EX', 'E', NVL(C.TIPO_PESSOA, 'J')) TIPO_PESSOA,\n"
    "       DECODE(C.UF, 'EX', NULL, NOVRA.SO_NUMERO(") + doCliente("EN.CNPJ_CPF", "C.CGC") + QStringLiteral(")) CGC_CLIENTE,\n"
    "       DECODE(C.UF, 'EX', NULL, ") + doCliente("EN.INSCRICAO_ESTADUAL", "C.INSCRICAO_ESTADUAL") + QStringLiteral(") INSCRICAO_ESTADUAL_CLIENTE,\n"
    "       ") + doCliente("EN.ENDERECO || DECODE(EN.NUMERO, NULL, NULL, ', ' || EN.NUMERO)", "C.ENDERECO || DECODE(C.NUMERO, NULL, NULL, ', ' || C.NUMERO)") +
    QStringLiteral(" ENDERECO_CLIENTE,\n       ") + doCliente("EN.BAIRRO", "C.BAIRRO") + QStringLiteral(" BAIRRO_CLIENTE,\n"
    "       DECODE(C.UF, 'EX', NULL, ") + doCliente("EN.CEP", "C.CEP") + QStringLiteral(") CEP_CLIENTE, ") + doCliente("EN.CIDADE", "C.CIDADE") +
    QStringLiteral(" CIDADE_CLIENTE,\n"
    "       DECODE(C.UF, 'EX', NULL, ") + doCliente("NVL(EN.FONE, EN.TELEFONE)", "C.FONE") + QStringLiteral(") FONE_CLIENTE,\n"
    "       DECODE(C.UF, 'EX', NULL, ") + doCliente("EN.UF", "C.UF") + QStringLiteral(") UF_CLIENTE, C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA,\n"
    "       NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA, TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_SAIDA,\n"
    "       NVL(NOTA_SAIDA.VALOR_TOTAL, 0) VALOR_TOTAL, NVL(NOTA_SAIDA.TOTAL_PRODUTOS, 0) TOTAL_PRODUTOS,\n"
    "       NVL(NOTA_SAIDA.VALOR_FRETE, 0) FRETE, NVL(NOTA_SAIDA.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS,\n"
    "       NVL(NOTA_SAIDA.BASE_ICMS, 0) BASE_ICMS, NVL(NOTA_SAIDA.VALOR_ICMS, 0) IMPOSTO_ICMS,\n"
    "       NVL(NOTA_SAIDA.BASE_ICMS_SUBSTITUICAO, 0) BASE_ICMS_SUBSTITUICAO, NVL(NOTA_SAIDA.VALOR_ICMS_SUBSTITUICAO, 0) IMPOSTO_ICMS_SUBSTITUICAO,\n"
    "       NVL(NOTA_SAIDA.VALOR_IPI, 0) VALOR_TOTAL_IPI, NVL(T.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE, NVL(NOTA_SAIDA.PLACA_VEICULO, R.PLACA_VEICULO) PLACA_VEICULO,\n"
    "       T.CGC CGC_TRANSPORTADORA, T.ENDERECO ENDERECO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA,\n"
    "       T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, NVL(NOTA_SAIDA.QUANTIDADE_VOLUMES, 0) QUANTIDADE_VOLUMES,\n"
    "       NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, NVL(NOTA_SAIDA.PESO_BRUTO, 0) PESO_BRUTO,\n"
    "       NVL(NOTA_SAIDA.PESO_LIQUIDO, 0) PESO_LIQUIDO, P.NUMERO_PEDIDO, NOTA_SAIDA.SEQUENCIAL_ROMANEIO,\n"
    "       EM.SIF, EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA\n"
    "       , EN.NOME NOME_ENTIDADE_CLIENTE, NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO CATEGORIA_PEDIDO_NOTA, NOTA_SAIDA.SELO_FISCAL,\n"
    "       NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES,\n"
    "       NVL(P.DESCONTO_PROMOCIONAL, 0) DESCONTO_PROMOCIONAL, NVL(CP.DESTACA_ICMS, 0) DESTACA_ICMS,\n"
    "       NVL(CP.CATEGORIA_SEROSA, 0) CATEGORIA_SEROSA, NVL(CP.CALCULA_ICMS_SOBRE_FRETE, 0) CALCULA_ICMS_SOBRE_FRETE,\n"
    "       P.DATA_EMISSAO DATA_PEDIDO, C.SEQUENCIAL_REGIAO_VENDA, LE.RAZAO_SOCIAL FILIAL_LOCAL_ENTREGA,\n"
    "       NOTA_SAIDA.TIPO_FRETE TIPO_FRETE_NOTA, NOTA_SAIDA.ESPECIE\n"
    "  FROM NOVRA_MAT.NOTA_SAIDA NOTA_SAIDA\n"
    "  JOIN NOVRA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = NOTA_SAIDA.CODIGO_EMPRESA\n"
    "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE\n"
    "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP\n"
    "         ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)\n"
    "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NOTA_SAIDA.SEQUENCIAL_ROMANEIO\n"
    "  LEFT JOIN NOVRA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
    "  JOIN (SELECT MAX(CALCULO_FATURAMENTO) METODO FROM NOVRA.CONFIG_NOVRA) CFG ON 1 = 1\n"
    "  LEFT JOIN NOVRA_MAT.NATUREZA_OPERACAO NAT ON NAT.CODIGO_NATUREZA_OPERACAO = NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO\n"
    "                                          AND NAT.TIPO_NATUREZA = 'S'\n"
    " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA > 0");

// Product rows first (by code), then the text rows of the note by kind: its discounts, the load's
// seal, the body observation in pieces, the order's delivery place, the SUFRAMA and dispensed-ICMS
// discounts with their value.
const QString kSqlItemNotaFrig = QStringLiteral(
    "SELECT * FROM (\n"
    "SELECT /*PRG#4492*/ 1 TIPO_LINHA, PR.CODIGO_PRODUTO, SUBSTR(PR.DESCRICAO, 1, 50) DESCRICAO, I.QUANTIDADE,\n"
    "       NVL((SELECT SUM(L.PESO) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO), I.PESO) PESO_LIQUIDO,\n"
    "       I.VALOR_UNITARIO, ROUND(NVL(I.VALOR_TOTAL, NVL(I.PESO, 0) * NVL(I.VALOR_UNITARIO, 0)), 2) TOTAL_ITEM,\n"
    "       CF.CODIGO_CLASSIFICACAO,\n"
    "       (SELECT MIN(G.CODIGO_SITUACAO_TRIBUTARIA) FROM NOVRA_VEN.ITEM_GRUPO_ICMS G WHERE G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
    "           AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO) CODIGO_SITUACAO_TRIBUTARIA,\n"
    "       NVL(I.UNIDADE, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, IP.UNIDADE_MEDIDA_FATURAMENTO CODIGO_UNIDADE_MEDIDA_FATURAM,\n"
    "       (SELECT MIN(GN.ALIQUOTA_ICMS) FROM NOVRA_VEN.ITEM_GRUPO_ICMS G\n"
    "          JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA GN ON GN.ID_ITEM_GRUPO_ICMS = G.ID_ITEM_GRUPO_ICMS WHERE G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
    "           AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO) ALIQUOTA_ICMS,\n"
    "       1 TIPO_FRETE, PR.SEQUENCIAL_PRODUTO, NULL OBSERVACAO_CORPO, 0 DESCONTO_SUFRAMA,\n"
    "       NVL(I.ALIQUOTA_IPI, 0) ALIQUOTA_IPI, NVL(I.VALOR_IPI, 0) VALOR_IPI\n"
    "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
    "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "UNION ALL\n"
    "SELECT 2, NULL, DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL.....:  ', 'DESCONTO CONCEDIDO.......:  ') || TO_CHAR(D.PERCENTUAL) || '%',\n"
    "       NULL, NULL, NULL, D.VALOR, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL\n"
    "  FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO D\n"
    " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND NVL(D.TIPO, ' ') NOT IN ('ES', 'SF', 'IC', 'SP', 'SC')\n"
    "UNION ALL\n"
    "SELECT 3, NULL, 'NUMERO DO LACRE..........:  ' || R.NUMERO_LACRE, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0,\n"
    "       NULL, NULL\n"
    "  FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND R.NUMERO_LACRE IS NOT NULL\n"
    "UNION ALL\n"
    "SELECT 4 + K.N, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL,\n"
    "       SUBSTR(NS.OBSERVACOES_CORPO, K.N * 130 + 1, 130), 0, NULL, NULL\n"
    "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
    "  JOIN (SELECT 0 N FROM DUAL UNION ALL SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL) K ON 1 = 1\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND SUBSTR(NS.OBSERVACOES_CORPO, K.N * 130 + 1, 130) IS NOT NULL\n"
    "UNION ALL\n"
    "SELECT 8 + K.N, NULL,\n"
    "       DECODE(K.N, 0, LE.RAZAO_SOCIAL || ' - ' || LE.ENDERECO || DECODE(LE.NUMERO, NULL, NULL, ', ' || LE.NUMERO),\n"
    "              LE.BAIRRO || ' - ' || LE.CIDADE || ' - ' || LE.CEP || ' - ' || LE.UF),\n"
    "       NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL\n"
    "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
    "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "  JOIN NOVRA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
    "  JOIN (SELECT 0 N FROM DUAL UNION ALL SELECT 1 FROM DUAL) K ON 1 = 1\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "UNION ALL\n"
    "SELECT DECODE(D.TIPO, 'SF', 10, 'IC', 11, 'SP', 12, 13), NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL,\n"
    "       DECODE(D.TIPO, 'SF', 'Desconto Referente ICMS Suframa', 'IC', 'ICMS DISPENSADO',\n"
    "              'SP', 'Desconto Referente PIS Suframa: ' || TO_CHAR(D.PERCENTUAL), 'Desconto Referente Cofins Suframa: ' || TO_CHAR(D.PERCENTUAL)),\n"
    "       D.VALOR, NULL, NULL\n"
    "  FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO D\n"
    " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND D.TIPO IN ('SF', 'IC', 'SP', 'SC')\n"
    ") ORDER BY TIPO_LINHA, CODIGO_PRODUTO");

// The product rows of a note by product code, with the item's fiscal class, IPI and discounted
// total, and on every row the count of rows and the products' total.
const QString kSqlItemNotaMetodoC = QStringLiteral(
    "SELECT X.*, COUNT(*) OVER () QUANTIDADE_REGISTROS, SUM(X.TOTAL_ITEM) OVER () TOTAL_PRODUTOS FROM (\n"
    "SELECT /*PRG#4492*/ PR.CODIGO_PRODUTO, PR.SEQUENCIAL_PRODUTO,\n"
    "       DECODE(C.UF, 'EX', SUBSTR(PR.DESCRICAO, 1, 50), SUBSTR(NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO), 1, 50)) DESCRICAO,\n"
    "       DECODE(NVL(NS.TIPO_FRETE, 'C'), 'C', 1, 'F', 2, 'S', 3, NULL) TIPO_FRETE, I.QUANTIDADE,\n"
    "       NVL((SELECT SUM(L.PESO) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO), I.PESO) PESO_LIQUIDO,\n"
    "       (SELECT MIN(G.CODIGO_SITUACAO_TRIBUTARIA) FROM NOVRA_VEN.ITEM_GRUPO_ICMS G WHERE G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
    "           AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO) CODIGO_SITUACAO_TRIBUTARIA,\n"
    "       NVL(I.UNIDADE, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, I.VALOR_UNITARIO,\n"
    "       ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', NVL(I.QUANTIDADE, 0), NVL(I.PESO, 0)) * NVL(I.VALOR_UNITARIO, 0)\n"
    "             * (1 - NVL(I.DESCONTO, 0) / 100), 2) TOTAL_ITEM,\n"
    "       NVL((SELECT MIN(GN.ALIQUOTA_ICMS) FROM NOVRA_VEN.ITEM_GRUPO_ICMS G\n"
    "          JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA GN ON GN.ID_ITEM_GRUPO_ICMS = G.ID_ITEM_GRUPO_ICMS WHERE G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
    "           AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO), 0) ALIQUOTA_ICMS,\n"
    "       CF.CODIGO_NCM, NVL(I.ALIQUOTA_IPI, 0) ALIQUOTA_IPI, NVL(I.VALOR_IPI, 0) VALOR_IPI\n"
    "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    ") X ORDER BY X.CODIGO_PRODUTO");

// The semicolon turns the single statement into a step of the BEGIN ... END blocks of
// Q_Atualiza_NotaC and Q_Atualiza_Nota. It brings the bind :empresa into them and shares their
// :nota.
const QString kGravaSequencia = SqlGravaSequenciaNota() + QStringLiteral(";\n");

// The ICMS-group rules of the note's products that carry an observation (alias GN).
QString gruposComObservacao(const QString &parametro)
{
    // The text begins at FROM, so the caller puts its own SELECT list in front. parametro is the
    // bind's name without the colon: SEQUENCIAL_NOTA_SAIDA for the observation queries, SEQ_NOTA
    // for the Lodrinha items. Two products of the same group return the same rule twice, which is
    // why both callers select DISTINCT.
    return QStringLiteral(
               "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I\n"
               "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
               "                                  AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA GN ON GN.ID_ITEM_GRUPO_ICMS = G.ID_ITEM_GRUPO_ICMS\n"
               " WHERE I.SEQUENCIAL_NOTA_SAIDA = :%1 AND GN.OBSERVACAO IS NOT NULL\n")
        .arg(parametro);
}

QString sqlObservacao(int tamanho)
{
    // Removes carriage returns and cuts the observation to tamanho characters before DISTINCT
    // applies, so two texts that differ only after the cut become one row. With 145, a text of 200
    // characters loses its last 55.
    return QStringLiteral("SELECT /*PRG#4492*/ DISTINCT SUBSTR(REPLACE(GN.OBSERVACAO, '\r', ''), 1, %1) OBSERVACAO\n").arg(tamanho) +
           gruposComObservacao(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")) + QStringLiteral(" ORDER BY 1");
}

// The titles of the note's order that belong to this note or to no note.
const QString kTitulosDaNota = QStringLiteral(
    "SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    " WHERE RT.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "    OR (RT.SEQUENCIAL_NOTA_SAIDA IS NULL AND RT.SEQUENCIAL_PEDIDO = :sequencial_pedido)");

// Builds the UPDATE that gives a note's titles the printed number. It is a fragment with its own
// semicolon, meant to stand inside a BEGIN ... END block that supplies :nota,
// :sequencial_nota_saida and :sequencial_pedido. With semAdiantamento, titles marked
// TITULO_ADIANTAMENTO keep their number.
QString renumeraTitulos(bool semAdiantamento = false)
{
    // The instalment suffix from the first hyphen on is kept: for note 500, "123-2" becomes
    // "500-2" and "123" becomes "500". For semAdiantamento the title condition is wrapped in
    // parentheses first, because AND binds tighter than OR and would otherwise restrict only the
    // titles that hang on the order.
    return QStringLiteral(
               "UPDATE NOVRA_FIN.TITULO_RECEBER\n"
               "   SET NUMERO_TITULO = TO_CHAR(:nota) || DECODE(INSTR(NUMERO_TITULO, '-'), 0, NULL, SUBSTR(NUMERO_TITULO, INSTR(NUMERO_TITULO, '-')))\n"
               " WHERE SEQUENCIAL_TITULO_RECEBER IN (%1);\n")
        .arg(semAdiantamento ? QString(kTitulosDaNota).replace(QStringLiteral(" WHERE "), QStringLiteral(" WHERE (")) +
                                   QStringLiteral(")\n   AND NVL(RT.TITULO_ADIANTAMENTO, 0) = 0")
                             : kTitulosDaNota);
}

// The Lodrinha items: product rows by order item, then the note's discounts by kind and the
// observations of the ICMS groups of its products.
const QString kSqlItemNotaLodrinha = QStringLiteral(
    "SELECT * FROM (\n"
    "SELECT /*PRG#4492*/ 1 TIPO_LINHA, I.SEQUENCIAL_ITEM_PEDIDO, I.ID_ITEM_SAIDA_PRODUTO, PR.CODIGO_PRODUTO,\n"
    "       (SELECT MIN('(' || TO_CHAR(G.SEQUENCIAL_GRUPO_ICMS) || ')') FROM NOVRA_VEN.ITEM_GRUPO_ICMS G\n"
    "          JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA GN ON GN.ID_ITEM_GRUPO_ICMS = G.ID_ITEM_GRUPO_ICMS\n"
    "         WHERE G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "           AND GN.OBSERVACAO IS NOT NULL) CODIGO_GRUPO,\n"
    "       NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO) NOME_PRODUTO, I.QUANTIDADE, I.VALOR_UNITARIO,\n"
    "       NVL((SELECT SUM(L.PESO) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO), I.PESO) PESO_LIQUIDO,\n"
    "       (SELECT MIN(G.CODIGO_SITUACAO_TRIBUTARIA) FROM NOVRA_VEN.ITEM_GRUPO_ICMS G WHERE G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
    "           AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO) CODIGO_SITUACAO_TRIBUTARIA,\n"
    "       NVL(I.UNIDADE, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,\n"
    "       NVL((SELECT MIN(GN.ALIQUOTA_ICMS) FROM NOVRA_VEN.ITEM_GRUPO_ICMS G\n"
    "          JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA GN ON GN.ID_ITEM_GRUPO_ICMS = G.ID_ITEM_GRUPO_ICMS WHERE G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
    "           AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO), 0) ALIQUOTA_ICMS,\n"
    "       NVL(I.ALIQUOTA_IPI, 0) ALIQUOTA_IPI, NVL(I.VALOR_IPI, 0) VALOR_IPI,\n"
    "       ROUND(NVL((SELECT SUM(L.PESO) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO), NVL(I.PESO, 0))\n"
    "             * NVL(I.VALOR_UNITARIO, 0), 2) VALOR_TOTAL_PRODUTO, NULL OBSERVACAO\n"
    "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
    "UNION ALL\n"
    "SELECT 2, NULL, 0, NULL, NULL, DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', 'DESCONTO ESPECIAL', 'CO', 'DESCONTO CONCEDIDO',\n"
    "       'TR', 'DESCONTO PROMOCIONAL **'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, D.VALOR, NULL\n"
    "  FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO D\n"
    " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND D.TIPO IN ('PR', 'ES', 'CO', 'TR')\n"
    "UNION ALL\n"
    // Typed empty columns: a DISTINCT branch fixes its columns' types before the union meets them.
    "SELECT DISTINCT 3, CAST(NULL AS NUMBER), 0, CAST(NULL AS NUMBER), CAST(NULL AS VARCHAR2(20)), CAST(NULL AS VARCHAR2(20)),\n"
    "       CAST(NULL AS NUMBER), CAST(NULL AS NUMBER), CAST(NULL AS NUMBER), CAST(NULL AS VARCHAR2(3)), CAST(NULL AS VARCHAR2(20)),\n"
    "       CAST(NULL AS NUMBER), CAST(NULL AS NUMBER), CAST(NULL AS NUMBER), CAST(NULL AS NUMBER),\n"
    "       '(' || TO_CHAR(G.SEQUENCIAL_GRUPO_ICMS) || ') ' || GN.OBSERVACAO\n") +
    gruposComObservacao(QStringLiteral("SEQ_NOTA")) + QStringLiteral(") ORDER BY TIPO_LINHA, SEQUENCIAL_ITEM_PEDIDO, OBSERVACAO");

}  // namespace

// Creates the queries, printers, grid, buttons and popup menu, in that order, since the later ones
// refer to the earlier. No query is opened here; FormShow and the actions bind the parameters and
// open them.
TF_Nota_Faturada::TF_Nota_Faturada(QWidget *owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Faturada"));
    SetCaption(QStringLiteral("Notas Faturadas"));
    // The inherited entry buttons are hidden because notes are not typed in here. This form adds
    // its own actions to the same toolbar further down.
    for (TSpeedButton *b : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print})
        b->setVisible(false);

    Q_Nota_Fiscal = NovaQuery(this, QStringLiteral("Q_Nota_Fiscal"), kSqlNotaFiscal);
    // Deleting a row of the list only marks it in memory; b_excluirClick sends it to the database
    // with ApplyUpdates, inside a transaction.
    Q_Nota_Fiscal->SetCachedUpdates(true);
    Upd_Nota_Fiscal = new TUpdateSQL(this);
    Upd_Nota_Fiscal->DeleteSQL.SetText(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA"));
    // Of all the joined columns only these three are written back, so an edit of any other field
    // in the list never reaches the table.
    Upd_Nota_Fiscal->ModifySQL.SetText(QStringLiteral(
        "UPDATE NOVRA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = :QUANTIDADE_VOLUMES, OBSERVACOES_CORPO = :OBSERVACOES_CORPO,\n"
        "       SITUACAO = :SITUACAO WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA"));
    Q_Nota_Fiscal->SetUpdateObject(Upd_Nota_Fiscal);
    DS_Nota_Fiscal = new TDataSource(this);
    DS_Nota_Fiscal->SetDataSet(Q_Nota_Fiscal);
    // Cancelled ('C') and denied ('R') notes do not count. NOT IN is not true for a null either,
    // so a note without a situation is left out of the sum as well.
    Q_Total = NovaQuery(this, QStringLiteral("Q_Total"),
                        QStringLiteral("SELECT /*PRG#4492*/ SUM(VALOR_TOTAL) VALOR_TOTAL FROM NOVRA_MAT.NOTA_SAIDA\n"
                                       " WHERE SEQUENCIAL_ROMANEIO = :romaneio AND SITUACAO NOT IN ('C', 'R') AND SEQUENCIAL_NOTA_SAIDA > 0"));
    // Sums the item weights over the valid notes of the load list. NVL outside the SUM turns a
    // list without items into 0 instead of null.
    Q_Peso_Romaneio = NovaQuery(this, QStringLiteral("Q_Peso_Romaneio"),
                                QStringLiteral("SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) PESO FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I\n"
                                               "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
                                               " WHERE NS.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND NS.SITUACAO NOT IN ('C', 'R')"));
    DS_Peso_Romaneio = new TDataSource(this);
    DS_Peso_Romaneio->SetDataSet(Q_Peso_Romaneio);
    // The switches come with NVL and read 0 when the company left them empty; the series, the two
    // freight CFOPs and the freight supplier can still be null.
    Q_Parametros = NovaQuery(this, QStringLiteral("Q_Parametros"),
                             QStringLiteral("SELECT /*PRG#4492*/ NVL(IMPRIME_FRETE_NOTA, 0) IMPRIME_FRETE_NOTA, NVL(UTILIZA_SELO_FISCAL, 0) UTILIZA_SELO_FISCAL,\n"
                                            "       NVL(PERCENTUAL_BASE, 0) PERCENTUAL_BASE, NVL(TRAVAR_FAT_VALOR_DIVERGENTE, 0) TRAVAR_FAT_VALOR_DIVERGENTE,\n"
                                            "       SERIE, NVL(IMPRIME_TIPO_NOTA, 0) IMPRIME_TIPO_NOTA, NVL(IMPRIME_IPI_NOTA, 0) IMPRIME_IPI_NOTA,\n"
                                            "       NVL(DESCONTO_FRETE_ITEM, 0) DESCONTO_FRETE_ITEM, CFOP_FRETE_DE, CFOP_FRETE_FE, FORNECEDOR_FRETE\n"
                                            "  FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
    // Finds a cancelled or denied note of the same order. Q_Nota_FiscalAfterScroll allows deletion
    // only when this comes back empty.
    Q_VerificaBExcluir = NovaQuery(this, QStringLiteral("Q_VerificaBExcluir"),
                                   QStringLiteral("SELECT /*PRG#4492*/ SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA\n"
                                                  " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido AND SITUACAO IN ('C', 'R')"));
    // Counts the lots of the load list that are both marked DISTRIBUIDO and tied to an invoiced
    // item, the pair of columns that LiberaCaixasNota resets.
    Q_Distribuido = NovaQuery(this, QStringLiteral("Q_Distribuido"),
                              QStringLiteral("SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                                             "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                                             "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                                             " WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND L.DISTRIBUIDO = 1\n"
                                             "   AND L.ID_ITEM_SAIDA_PRODUTO IS NOT NULL"));
    // FormShow opens this query and the next for the load list on display. Both are plain counts,
    // so they return exactly one row even when nothing matches.
    Q_VerificaMarchant = NovaQuery(this, QStringLiteral("Q_VerificaMarchant"),
                                   QStringLiteral("SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM NOVRA_VEN.PEDIDO P\n"
                                                  "  JOIN NOVRA_VEN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
                                                  " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND R.ID_TIPO_COMISSAO = 3"));
    Q_VerificaDistribuicao = NovaQuery(this, QStringLiteral("Q_VerificaDistribuicao"),
                                       QStringLiteral("SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM NOVRA_VEN.ROMANEIO\n"
                                                      " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND DISTRIBUIR = 'C'"));
    Q_ConferePedido = NovaQuery(this, QStringLiteral("Q_ConferePedido"),
                                QStringLiteral("SELECT /*PRG#4492*/ SEQUENCIAL_PEDIDO, VALOR_TOTAL VALOR_1 FROM NOVRA_MAT.NOTA_SAIDA\n"
                                               " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido AND SITUACAO NOT IN ('C', 'R')"));
    // Adds up the titles tied to the order or to any of its notes. The relation is used through IN
    // and not through a join, so a title reached both ways, or by several relation rows, is
    // counted once.
    Q_ConfereTitulo = NovaQuery(this, QStringLiteral("Q_ConfereTitulo"),
                                QStringLiteral("SELECT /*PRG#4492*/ NVL(SUM(T.VALOR), 0) VALOR_1 FROM NOVRA_FIN.TITULO_RECEBER T\n"
                                               " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (\n"
                                               "   SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
                                               "    WHERE RT.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
                                               "       OR RT.SEQUENCIAL_NOTA_SAIDA IN (SELECT N.SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA N\n"
                                               "                                        WHERE N.SEQUENCIAL_PEDIDO = :sequencial_pedido))"));

    // The layouts append their own selection to this text. FormCreate stores the unchanged text in
    // sql_impressao, so a later print can start from it again.
    Q_Imprime_Nota = NovaQuery(this, QStringLiteral("Q_Imprime_Nota"), kSqlImprimeNota);
    // The two item queries start with the same text but are separate datasets, so opening or
    // changing one leaves the other as it is.
    Q_Item_Nota = NovaQuery(this, QStringLiteral("Q_Item_Nota"), kSqlItemNotaFrig);
    Q_Item_Nota_Frig = NovaQuery(this, QStringLiteral("Q_Item_Nota_Frig"), kSqlItemNotaFrig);
    // Takes the titles related to the note, plus those of its order that are not yet tied to any
    // note. The printed due date is the original one when the collection kind has 'O' and the
    // current one otherwise; the rows are ordered by the current date in both cases.
    Q_Fatura = NovaQuery(this, QStringLiteral("Q_Fatura"),
                         QStringLiteral("SELECT /*PRG#4492*/ T.NUMERO_TITULO,\n"
                                        "       DECODE(E.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO, T.VALOR\n"
                                        "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
                                        "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
                                        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (\n"
                                        "   SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
                                        "     JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = :Sequencial_Nota_Saida\n"
                                        "    WHERE RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
                                        "       OR (RT.SEQUENCIAL_NOTA_SAIDA IS NULL AND RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO))\n"
                                        " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"));
    Q_Observacao = NovaQuery(this, QStringLiteral("Q_Observacao"), sqlObservacao(450));
    Q_Observacao_MetodoC = NovaQuery(this, QStringLiteral("Q_Observacao_MetodoC"), sqlObservacao(450));
    // The same observations cut to 145 characters instead of 450.
    Q_ObservacaoMarchant = NovaQuery(this, QStringLiteral("Q_ObservacaoMarchant"), sqlObservacao(145));
    // The freight rule is found by the note's company and its customer's city and state, so a
    // customer whose city has no PRECO_FRETE row gets no rate.
    Q_Frete = NovaQuery(this, QStringLiteral("Q_Frete"),
                        QStringLiteral("SELECT /*PRG#4492*/ PF.TIPO_FRETE, PF.ALIQUOTA_ICMS FROM NOVRA_PEC.PRECO_FRETE PF\n"
                                       "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.CODIGO_EMPRESA = PF.CODIGO_EMPRESA\n"
                                       "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                                       " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND PF.CIDADE = C.CIDADE AND PF.UF = C.UF\n"
                                       "   AND PF.TIPO_FRETE = :tipo_frete"));
    // One row per operation code and rate, with base and tax summed. The observation is not part
    // of the grouping; MAX picks one of the group's texts, cut to 20 characters.
    Q_Resumo = NovaQuery(this, QStringLiteral("Q_Resumo"),
                         QStringLiteral("SELECT /*PRG#4492*/ CODIGO_NATUREZA_OPERACAO, SUM(BASE_CALCULO) BASE_CALCULO, ALIQUOTA,\n"
                                        "       SUM(IMPOSTO_DEBITADO) IMPOSTO_DEBITADO, SUBSTR(MAX(OBSERVACOES), 1, 20) OBSERVACAO\n"
                                        "  FROM NOVRA_FIS.TRIBUTACAO_SAIDA\n"
                                        " WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial_nota_saida AND TIPO_IMPOSTO = 1 AND TIPO_TRIBUTACAO = 1\n"
                                        " GROUP BY CODIGO_NATUREZA_OPERACAO, ALIQUOTA ORDER BY CODIGO_NATUREZA_OPERACAO, ALIQUOTA"));
    // A price of zero or null counts as no price: the query then returns no row.
    Q_VerificaPauta = NovaQuery(this, QStringLiteral("Q_VerificaPauta"),
                                QStringLiteral("SELECT /*PRG#4492*/ VALOR_UNITARIO PRECO FROM NOVRA_VEN.ITEM_PRECO\n"
                                               " WHERE SEQUENCIAL_PRODUTO = :Sequencial_Produto AND SEQUENCIAL_TABELA_PRECO = :Sequencial_Tabela_Preco\n"
                                               "   AND VALOR_UNITARIO > 0"));
    // The write-back blocks commit nothing themselves: the run that prints holds them in one unit
    // of work, so the shared connection's other open work is left as it was.
    Q_Atualiza_Titulo = NovaQuery(this, QStringLiteral("Q_Atualiza_Titulo"), QStringLiteral("BEGIN /*PRG#4492*/\n") + renumeraTitulos() + QStringLiteral("END;"));
    // Marks the note as printed, stamps the order, renumbers the titles and raises the sequence in
    // one block. A null :serie or :especie keeps what the note has. The ledger document is
    // rewritten only where it differs, with NVL making a null document count as different, so a
    // repeat with the same number touches no ledger row.
    Q_Atualiza_NotaC = NovaQuery(
        this, QStringLiteral("Q_Atualiza_NotaC"),
        QStringLiteral("BEGIN /*PRG#4492*/\n"
                       "UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = NVL(:serie, SERIE), ESPECIE = NVL(:especie, ESPECIE), NOTA_SAIDA = :nota\n"
                       " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
                       "UPDATE NOVRA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;\n") +
            renumeraTitulos() + kGravaSequencia +
            QStringLiteral("UPDATE NOVRA_VEN.CONTA_CORRENTE_ENTIDADE SET DOCUMENTO = TO_CHAR(:nota)\n"
                           " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND NVL(DOCUMENTO, ' ') <> TO_CHAR(:nota);\n"
                           "END;"));
    CriaConsultasDuplicata();
    // The shorter counterpart of Q_Atualiza_NotaC: the series is fixed to '1', the species is left
    // alone, advance titles keep their number, and the ledger is not touched.
    Q_Atualiza_Nota = NovaQuery(
        this, QStringLiteral("Q_Atualiza_Nota"),
        QStringLiteral("BEGIN /*PRG#4492*/\n"
                       "UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = :nota WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
                       "UPDATE NOVRA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;\n") +
            renumeraTitulos(true) + kGravaSequencia + QStringLiteral("END;"));
    Q_Item_Nota_Lodrinha = NovaQuery(this, QStringLiteral("Q_Item_Nota_Lodrinha"), kSqlItemNotaLodrinha);
    Q_Item_Nota_MetodoC = NovaQuery(this, QStringLiteral("Q_Item_Nota_MetodoC"),
                                    kSqlItemNotaMetodoC);
    // The rate and base reduction of the ICMS rule of an order's product, for the order's category
    // and its customer's region.
    Q_VerificaReducao = NovaQuery(this, QStringLiteral("Q_VerificaReducao"),
                                  QStringLiteral("SELECT /*PRG#4492*/ G.ALIQUOTA, G.REDUCAO\n"
                                                 "  FROM NOVRA_VEN.PEDIDO P\n"
                                                 "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                                                 "  JOIN NOVRA_MAT.ESTADO UF ON UF.UF = C.UF\n"
                                                 "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = :Sequencial_Produto\n"
                                                 "  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
                                                 "                                  AND G.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                                 "                                  AND G.DESTINO = UF.CODIGO_REGIAO_UF\n"
                                                 " WHERE P.SEQUENCIAL_PEDIDO = :Sequencial_Pedido"));
    // The company and the note are not joined to each other; each is fixed by its own bind, so the
    // result is one row that puts the company's state beside the customer's for comparison.
    Q_PesquisaEmpresa = NovaQuery(this, QStringLiteral("Q_PesquisaEmpresa"),
                                  QStringLiteral("SELECT /*PRG#4492*/ E.CODIGO_EMPRESA, E.UF UF_EMPRESA, C.UF UF_NOTA\n"
                                                 "  FROM NOVRA_FIS.EMPRESA E, NOVRA_MAT.NOTA_SAIDA NS\n"
                                                 "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                                                 " WHERE E.CODIGO_EMPRESA = :codigo_empresa AND NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    // Gross weight is the net weight plus the package weight times the quantity: 100 of net weight
    // in 10 units with packages of 0.5 gives 105. A product without a package, or a package
    // without a weight, adds nothing.
    Q_PesoNota = NovaQuery(this, QStringLiteral("Q_PesoNota"),
                           QStringLiteral("SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) PESO_LIQUIDO,\n"
                                          "       NVL(SUM(I.PESO), 0) + NVL(SUM(NVL(E.PESO, 0) * NVL(I.QUANTIDADE, 0)), 0) PESO_BRUTO\n"
                                          "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I\n"
                                          "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                          "  LEFT JOIN NOVRA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM\n"
                                          " WHERE I.SEQUENCIAL_NOTA_SAIDA = :Sequencial_nota_saida"));

    // The text printers with their page as designed; a layout sets its own before it prints.
    auto impressora = [this](const char *nome, int linhas, int colunas, TLpp lpp, TFonteTamanho pitch) {
        auto *p = new TRDprint(this);
        p->setObjectName(QString::fromLatin1(nome));
        p->TamanhoQteLinhas = linhas;
        p->TamanhoQteColunas = colunas;
        p->TamanhoQteLPP = lpp;
        p->FonteTamanhoPadrao = pitch;
        // Cancelling a print ends in RDprintCancel, whose Abort raises a silent exception.
        p->OnCancel = [this](QObject *s) { RDprintCancel(s); };
        return p;
    };
    RDprint = impressora("RDprint", 72, 170, TLpp::Seis, TFonteTamanho::S20cpp);
    RDprint1 = impressora("RDprint1", 64, 80, TLpp::Oito, TFonteTamanho::S17cpp);
    RDprint4 = impressora("RDprint4", 66, 80, TLpp::Seis, TFonteTamanho::S10cpp);
    RDprint2 = impressora("RDprint2", 66, 80, TLpp::Seis, TFonteTamanho::S12cpp);
    RDprint3 = impressora("RDprint3", 66, 80, TLpp::Seis, TFonteTamanho::S12cpp);
    RDprint3->OnCancel = nullptr;  // designed without a cancel handler
    PrintDialog1 = new TPrintDialog(this);
    Extenso1 = new TExtenso(this);

    auto *corpo = new QVBoxLayout(Panel_Client);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Nota_Fiscal);
    // Multiple selection drives the print actions, which work on the marked rows. b_Cancelar and
    // b_excluir write their audit line from the current row.
    DBGrid1->SetMultiSelect(true);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Pedido"), 70);
    DBGrid1->AddColumn(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("Categoria"), 60);
    DBGrid1->AddColumn(QStringLiteral("NOTA_SAIDA"), QStringLiteral("Nota Fiscal"), 80);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 60);
    DBGrid1->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 225);
    // A width of 0 keeps the trade name as a column of the grid without showing it at first.
    DBGrid1->AddColumn(QStringLiteral("NOME_FANTAZIA"), QStringLiteral("Fantasia"), 0);
    DBGrid1->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor"), 90);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO_SITUACAO"), QStringLiteral("Situação"), 80);
    DBGrid1->AddColumn(QStringLiteral("BOLETO"), QStringLiteral("Boleto"), 50);
    DBGrid1->AddColumn(QStringLiteral("DUPLICATA"), QStringLiteral("Duplicata"), 60);
    DBGrid1->AddColumn(QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 80);
    DBGrid1->AddColumn(QStringLiteral("DATA_SAIDA"), QStringLiteral("Saída"), 80);
    // The colour is decided from the row number through rowValue, so painting does not move the
    // current record. A text other than the three tested, including an empty one, gets the green
    // of a generated note.
    DBGrid1->RowTextColor = [](TDataSet *ds, int row) {
        const QString s = ds->rowValue(row, ds->FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->Index()).toString();
        if (s == QLatin1String("Cancelada"))
            return QColor(Qt::gray);
        if (s == QLatin1String("Denegada"))
            return QColor(29, 158, 165);
        if (s == QLatin1String("Impressa"))
            return QColor(Qt::black);
        return QColor(Qt::darkGreen);
    };
    DBGrid1->OnTitleClick = [this](QObject *, int coluna) { OnCliqueTitulo(DBGrid1, coluna); };
    corpo->addWidget(DBGrid1, 1);
    auto *rodape = new QHBoxLayout;
    Label3 = new TLabel(Panel_Client);
    LabelPeso = new TLabel(Panel_Client);
    Label4 = new TLabel(Panel_Client);
    rodape->addWidget(new TLabel(Panel_Client, QStringLiteral("Quantidade")));
    rodape->addWidget(Label3);
    rodape->addWidget(new TLabel(Panel_Client, QStringLiteral("Peso Total")));
    rodape->addWidget(LabelPeso);
    rodape->addWidget(new TLabel(Panel_Client, QStringLiteral("Valor Total")));
    rodape->addWidget(Label4);
    rodape->addStretch(1);
    rodape->addWidget(new TLabel(Panel_Client, QStringLiteral("Legenda:  Gerada  Impressa  Cancelada  Denegada")));
    corpo->addLayout(rodape);

    b_excluir = ToolBar1->AddButton(QStringLiteral("b_excluir"), QStringLiteral("&Exclui"));
    b_Cancelar = ToolBar1->AddButton(QStringLiteral("b_Cancelar"), QStringLiteral("&Cancela"));
    b_imprime_nota = ToolBar1->AddButton(QStringLiteral("b_imprime_nota"), QStringLiteral("&Nota Fiscal"));
    b_imprime_duplicata = ToolBar1->AddButton(QStringLiteral("b_imprime_duplicata"), QStringLiteral("&Duplicata"));
    b_imprime_boleto = ToolBar1->AddButton(QStringLiteral("b_imprime_boleto"), QStringLiteral("&Boleto"));
    b_imprime_boleto->OnClick = [this](QObject *s) { b_imprime_boletoClick(s); };
    b_Selecionar = ToolBar1->AddButton(QStringLiteral("b_Selecionar"), QStringLiteral("Selecionar &Todos"));
    SpeedButton2 = ToolBar1->AddButton(QStringLiteral("SpeedButton2"), QStringLiteral("Alterar Obs"), QStringLiteral("Alterar Observação"));
    SpeedButton2->OnClick = [this](QObject *s) { SpeedButton2Click(s); };
    criaAcoesDesfazer();
    criaReceituario();
    criaExportacaoFrete();
    // Sair stays the last button of the bar.
    ToolBar1->addControl(B_Sair);
    b_excluir->OnClick = [this](QObject *s) { b_excluirClick(s); };
    b_Cancelar->OnClick = [this](QObject *s) { b_CancelarClick(s); };
    b_imprime_nota->OnClick = [this](QObject *s) { b_imprime_notaClick(s); };
    b_imprime_duplicata->OnClick = [this](QObject *s) { b_imprime_duplicataClick(s); };
    b_Selecionar->OnClick = [this](QObject *s) { b_SelecionarClick(s); };

    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->ControlsOnly = true;
    // A menu entry that repeats a button's click under the button's own conditions. The inner
    // function captures b and exigeVisivel by value, because it lives on after item has returned.
    auto item = [this](const QString &caption, TSpeedButton *b, bool exigeVisivel) {
        TMenuItem *m = PopupMenu2->Add(caption);
        m->OnClick = [b, exigeVisivel](QObject *) {
            // Clicking in code would also work on a hidden button. Exclui needs the extra test:
            // FormShow hides b_excluir unless faturamento_manual is 1, yet the scroll handler may
            // still enable it. isHidden reports the explicit hiding and not whether the window is
            // on screen.
            if (b->isEnabled() && (!exigeVisivel || !b->isHidden()))
                b->Click();
        };
        return m;
    };
    Exclui2 = item(QStringLiteral("Exclui"), b_excluir, true);
    Cancela2 = item(QStringLiteral("Cancela"), b_Cancelar, false);
    // Calls the print handler directly and not through the button. With controlled forms an
    // already printed note has its button disabled, while this entry stays enabled and so still
    // offers the reprint.
    NotaFiscal1 = PopupMenu2->Add(QStringLiteral("Nota Fiscal"));
    NotaFiscal1->OnClick = [this](QObject *s) { b_imprime_notaClick(s); };
    SelecionarTodos1 = item(QStringLiteral("Selecionar Todos"), b_Selecionar, false);
    Duplicata1 = item(QStringLiteral("Duplicata"), b_imprime_duplicata, false);
    PopupMenu2->AttachTo(DBGrid1);

    // Connected at the end, when the buttons that these handlers switch all exist.
    Q_Nota_Fiscal->AfterScroll = [this](TDataSet *ds) { Q_Nota_FiscalAfterScroll(ds); };
    Q_Nota_Fiscal->BeforeDelete = [this](TDataSet *ds) { Q_Nota_FiscalBeforeDelete(ds); };
    Q_Nota_Fiscal->AfterDelete = [this](TDataSet *ds) { Q_Nota_FiscalAfterDelete(ds); };
    resize(1000, 560);
}

TF_Nota_Faturada::~TF_Nota_Faturada()
{
    // A virtual call made in a destructor runs this class's own version, so the helper forms go
    // before the base class is torn down.
    FormDestroy();
    if (F_Nota_Faturada == this)
        F_Nota_Faturada = nullptr;
}

void TF_Nota_Faturada::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    MainTable = Q_Nota_Fiscal;
    // Taken before any layout has appended its selection, so this is the text that ends at the
    // WHERE clause.
    sql_impressao = Q_Imprime_Nota->SQL.Text();
    // These two helper forms live as long as this one and are deleted in FormDestroy, unlike the
    // dialogs of the click handlers, which are made for one showing.
    F_Nota_Faturada_Volumes = CreateForm<TF_Nota_Faturada_Volumes>(this);
    F_Receituarios = CreateForm<TF_Receituarios>(this);
}

void TF_Nota_Faturada::FormDestroy()
{
    delete F_Nota_Faturada_Volumes;
    delete F_Receituarios;
    TF_EntryGrid2::FormDestroy();
}

// Returns 0 when no load list is at hand. kSqlNotaFiscal demands SEQUENCIAL_ROMANEIO > 0, so the
// value 0 gives an empty list instead of an error.
double TF_Nota_Faturada::romaneioAtual() const
{
    TQuery *r = F_Faturamento ? F_Faturamento->Q_Romaneio : nullptr;
    if (!r || !r->Active() || r->IsEmpty())
        return 0;
    return r->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
}

// The company chosen in the billing screen goes first; EmpresaAtual is used while that query is
// missing, closed or empty.
double TF_Nota_Faturada::empresaDoFaturamento() const
{
    TQuery *e = F_Faturamento ? F_Faturamento->Q_Empresa : nullptr;
    if (!e || !e->Active() || e->IsEmpty())
        return EmpresaAtual().toDouble();
    return e->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
}

// True when the load list has a positive MARCHANT or its DISTRIBUIR is 'C'. FindField returns null
// for an absent column where FieldByName would fail, so a query without these columns simply
// answers false.
bool TF_Nota_Faturada::romaneioDeMarchant() const
{
    TQuery *r = F_Faturamento ? F_Faturamento->Q_Romaneio : nullptr;
    if (!r || !r->Active() || r->IsEmpty())
        return false;
    TField *m = r->FindField(QStringLiteral("MARCHANT"));
    TField *d = r->FindField(QStringLiteral("DISTRIBUIR"));
    return (m && m->AsFloat() > 0) || (d && d->AsString() == QLatin1String("C"));
}

// The current note's company decides, and the billing company stands in while the list is closed
// or empty. The result is upper-cased because the callers compare it with "FRIG" and "SOAP"
// literally.
QString TF_Nota_Faturada::RamoAtividade() const
{
    const double empresa = Q_Nota_Fiscal->Active() && !Q_Nota_Fiscal->IsEmpty()
                               ? Q_Nota_Fiscal->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                               : empresaDoFaturamento();
    return RamoAtividadeEmpresa(empresa).toUpper();
}

// Pads on the left with blanks up to QUANT characters, which lines up numbers in fixed-width
// print: RetRec("42", 5) gives three blanks and "42". A text already that long comes back whole
// and is not cut.
QString TF_Nota_Faturada::RetRec(const QString &Rec, int QUANT) const
{
    return Rec.size() >= QUANT ? Rec : QString(QUANT - Rec.size(), QLatin1Char(' ')) + Rec;
}

// Loads the notes of a load list and refreshes the footer and the buttons. It is called again
// after an action, so it keeps the user on the note that was current.
void TF_Nota_Faturada::Ativa_Query(double Sequencial_Romaneio)
{
    // The key is saved before Close, because the row position means nothing once the query has
    // been read again.
    QVariant atual;
    if (Q_Nota_Fiscal->Active() && !Q_Nota_Fiscal->IsEmpty())
        atual = Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    Q_Nota_Fiscal->Close();
    Q_Nota_Fiscal->ParamByName(QStringLiteral("romaneio"))->SetAsFloat(Sequencial_Romaneio);
    Q_Nota_Fiscal->Open();
    // The formats are set after Open, when the fields can be looked up; FindField with the null
    // test tolerates a column that is missing.
    for (TField *f : {Q_Nota_Fiscal->FindField(QStringLiteral("VALOR_TOTAL")), Q_Nota_Fiscal->FindField(QStringLiteral("VALOR_FRETE")),
                      Q_Nota_Fiscal->FindField(QStringLiteral("QUANTIDADE_VOLUMES")), Q_Nota_Fiscal->FindField(QStringLiteral("PESO_BRUTO")),
                      Q_Nota_Fiscal->FindField(QStringLiteral("PESO_LIQUIDO")), Q_Nota_Fiscal->FindField(QStringLiteral("TOTAL_PRODUTOS"))})
        if (f)
            f->DisplayFormat = QStringLiteral(",0.00");
    // The remembered note may be gone, for example after a deletion, and the list then starts at
    // its first row.
    if (!atual.isNull() && !Q_Nota_Fiscal->Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), atual))
        Q_Nota_Fiscal->First();
    Q_Total->Close();
    Q_Total->ParamByName(QStringLiteral("romaneio"))->SetAsFloat(Sequencial_Romaneio);
    Q_Total->Open();
    // LINHA holds the row count on every row, so the current row is enough. An empty list has no
    // row to read it from and shows a blank.
    Label3->SetCaption(Q_Nota_Fiscal->IsEmpty() ? QString() : QString::number(Q_Nota_Fiscal->FieldByName(QStringLiteral("LINHA"))->AsInteger()));
    Label4->SetCaption(FormatFloat(QStringLiteral("###,###,##0.00"), Q_Total->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()));
    // Called by hand so that the buttons match the reloaded data even if opening the query caused
    // no scroll of its own.
    Q_Nota_FiscalAfterScroll(Q_Nota_Fiscal);
}

// Kept apart from Ativa_Query, so an action that changes which notes are valid has to call both,
// as cancelling and deleting do.
void TF_Nota_Faturada::CalculaPeso()
{
    Q_Peso_Romaneio->Close();
    Q_Peso_Romaneio->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(romaneioAtual());
    Q_Peso_Romaneio->Open();
    LabelPeso->SetCaption(FormatFloat(QStringLiteral("###,###,##0.00"), Q_Peso_Romaneio->FieldByName(QStringLiteral("PESO"))->AsFloat()));
}

// Reads the switches first and the notes afterwards, because the button states depend on the
// switches. They are read at each showing, so a changed setting takes effect the next time the
// list is opened.
void TF_Nota_Faturada::FormShow()
{
    TF_EntryGrid2::FormShow();
    auto p = NovaConsulta(QStringLiteral("SELECT NVL(P.UTILIZA_NFE, 0) UTILIZA_NFE, NVL(N.IDENTIFICACAO_AMBIENTE_NFE, 0) AMBIENTE,\n"
                                         "       NVL(P.TIPO_EMISSOR, 0) TIPO_EMISSOR\n"
                                         "  FROM NOVRA_VEN.PARAMETROS P LEFT JOIN NOVRA_NFE.PARAMETROS N ON N.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                                         " WHERE P.CODIGO_EMPRESA = :empresa"));
    p->ParamByName(QStringLiteral("empresa"))->SetAsFloat(EmpresaAtual().toDouble());
    p->Open();
    // A company without a parameter row gets 0 in all three, which means that no NF-e is used.
    utiliza_nfe = p->IsEmpty() ? 0 : p->FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger();
    tipo_ambiente = p->IsEmpty() ? 0 : p->FieldByName(QStringLiteral("AMBIENTE"))->AsInteger();
    tipo_emissor = p->IsEmpty() ? 0 : p->FieldByName(QStringLiteral("TIPO_EMISSOR"))->AsInteger();
    novo_registro = 0;
    // A missing setting counts as 0. Above 0, b_imprime_notaClick asks for the first number before
    // it prints.
    const QVariant cf = ValorConfiguracao(QStringLiteral("controla_formulario"));
    controla_formulario = cf.isNull() ? 0 : cf.toDouble();
    forma_faturamento = ValorConfiguracao(QStringLiteral("forma_faturamento")).toString();
    SetCaption(QStringLiteral("Notas Faturadas  -  Romaneio: ") + QString::number(qint64(romaneioAtual())));
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(empresaDoFaturamento());
    Q_Parametros->Open();
    b_excluir->setVisible(ValorConfiguracao(QStringLiteral("faturamento_manual")).toInt() == 1);
    Label3->SetCaption(QString());
    Label4->SetCaption(QString());
    Ativa_Query(romaneioAtual());
    // Ativa_Query goes back to the note that was current in the previous showing; a fresh showing
    // starts at the top instead.
    Q_Nota_Fiscal->First();
    for (TQuery *q : {Q_VerificaMarchant, Q_VerificaDistribuicao}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneioAtual());
        q->Open();
    }
    PreparaSqlDuplicata();
    CalculaPeso();
    // MAX without GROUP BY returns one row even when the user has no employee row, so the field
    // can be read without an empty test and the answer is then 0.
    auto c = NovaConsulta(QStringLiteral("SELECT NVL(MAX(CANCELAR_PEDIDO), 0) CANCELAR FROM NOVRA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"));
    c->Open();
    Permite_Cancelar = c->FieldByName(QStringLiteral("CANCELAR"))->AsInteger() == 1;
    mostraAcoesDesfazer();
    // Ativa_Query has already set the buttons, but before Permite_Cancelar was known. Without this
    // second call b_Cancelar would follow the value from the previous showing.
    Q_Nota_FiscalAfterScroll(Q_Nota_Fiscal);
    AtualizaExportacaoFrete();
    SetActiveControl(DBGrid1);
}

// Sets the buttons for the current note. It runs on each scroll and is also called directly by
// Ativa_Query and FormShow.
void TF_Nota_Faturada::Q_Nota_FiscalAfterScroll(TDataSet *ds)
{
    // The print loops walk the selection with controls disabled. Leaving here spares them the
    // button work and the deletion query for each row they pass; they return to the starting row,
    // whose button states still hold.
    if (ds->ControlsDisabled())
        return;
    habilitaAcoesDesfazer(ds);
    if (b_Exportacao_Frete) {
        const QString s = ds->Active() && !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("SITUACAO"))->AsString() : QString();
        b_Exportacao_Frete->setEnabled(s != QLatin1String("C") && s != QLatin1String("R"));
    }
    // Without a row there is no situation to read, so the actions on a note are switched off and
    // the field reads below are skipped.
    if (!ds->Active() || ds->IsEmpty()) {
        SpeedButton2->setEnabled(false);
        b_imprime_nota->setEnabled(false);
        NotaFiscal1->setEnabled(false);
        b_Cancelar->setEnabled(false);
        b_excluir->setEnabled(false);
        b_imprime_duplicata->setEnabled(false);
        return;
    }
    const QString situacao = ds->FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString();
    // The observation can be changed only while the note is generated ('G') and not yet printed.
    SpeedButton2->setEnabled(ds->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("G"));
    const bool altera = ds->FieldByName(QStringLiteral("ALTERAR_NOTA_SAIDA"))->AsInteger() == 1;
    if (situacao == QLatin1String("Cancelada") || situacao == QLatin1String("Denegada")) {
        b_Cancelar->setEnabled(false);
        b_excluir->setEnabled(false);
        b_imprime_nota->setEnabled(false);
        NotaFiscal1->setEnabled(false);
    } else if (situacao == QLatin1String("Impressa")) {
        // A printed note can no longer be deleted, only cancelled, and that needs the user's
        // permission. With controlled forms the print button is off, while the menu entry remains
        // for a reprint.
        b_excluir->setEnabled(false);
        b_Cancelar->setEnabled(Permite_Cancelar);
        NotaFiscal1->setEnabled(true);
        b_imprime_nota->setEnabled(controla_formulario == 0);
    } else {
        // The remaining notes, in practice the generated ones: they can be printed, but there is
        // nothing to cancel yet.
        b_imprime_nota->setEnabled(true);
        NotaFiscal1->setEnabled(true);
        b_Cancelar->setEnabled(false);
        // Deleting needs the user's ALTERAR_NOTA_SAIDA and an order without a cancelled or denied
        // note. The query runs only when the permission is there, since its answer would not
        // matter otherwise.
        bool exclui = altera;
        if (exclui) {
            Q_VerificaBExcluir->Close();
            Q_VerificaBExcluir->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(ds->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
            Q_VerificaBExcluir->Open();
            exclui = Q_VerificaBExcluir->IsEmpty();
        }
        b_excluir->setEnabled(exclui);
    }
    // For FRIG and SOAP the duplicate button is on for each note; other branches need an order
    // whose collection kind is 'CA', which the list shows as "Sim".
    const QString ramo = RamoAtividade();
    if (ramo != QLatin1String("FRIG") && ramo != QLatin1String("SOAP"))
        b_imprime_duplicata->setEnabled(ds->FieldByName(QStringLiteral("DUPLICATA"))->AsString() == QLatin1String("Sim"));
    else
        b_imprime_duplicata->setEnabled(true);
}

// Returns the marked rows sorted by their position in ds and not by the order in which they were
// marked. ds must be the dataset shown by grade, because the bookmarks are resolved through it.
std::vector<TBookmark> TF_Nota_Faturada::SelecaoNaOrdem(const TDBGrid *grade, TDataSet *ds)
{
    std::vector<TBookmark> marcadas = grade->SelectedRows();
    std::sort(marcadas.begin(), marcadas.end(), [ds](TBookmark a, TBookmark b) { return ds->bookmarkRow(a) < ds->bookmarkRow(b); });
    return marcadas;
}

std::vector<TBookmark> TF_Nota_Faturada::selecaoNaOrdemDaGrade() const { return SelecaoNaOrdem(DBGrid1, Q_Nota_Fiscal); }

// Cuts the keys into consecutive lists of at most MaximoChavesNFe, keeping their order. If the
// limit were 3, seven keys would give lists of 3, 3 and 1; no keys give no list at all.
std::vector<std::vector<int>> TF_Nota_Faturada::DivideChavesNFe(const std::vector<int> &chaves)
{
    std::vector<std::vector<int>> listas;
    // min keeps the end of the last list inside the vector when the count is not a multiple of the
    // limit.
    for (size_t i = 0; i < chaves.size(); i += MaximoChavesNFe)
        listas.emplace_back(chaves.begin() + long(i), chaves.begin() + long(std::min(chaves.size(), i + MaximoChavesNFe)));
    return listas;
}

// Compares the value of the current note's order with its titles and asks what to do when they
// differ. It leaves by returning when printing may go on and by Abort when it may not.
void TF_Nota_Faturada::confereValorPedido()
{
    const double pedido = Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    Q_ConferePedido->Close();
    Q_ConferePedido->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    Q_ConferePedido->Open();
    Q_ConfereTitulo->Close();
    Q_ConfereTitulo->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    Q_ConfereTitulo->Open();
    const double valorNota = Q_ConferePedido->IsEmpty() ? 0 : Q_ConferePedido->FieldByName(QStringLiteral("VALOR_1"))->AsFloat();
    const double valorTitulos = Q_ConfereTitulo->FieldByName(QStringLiteral("VALOR_1"))->AsFloat();
    // Compared in whole cents, so rounding noise in the doubles does not count: 100.001 and 100.00
    // both give 10000.
    if (qRound64(valorNota * 100) == qRound64(valorTitulos * 100))
        return;
    const QString fmt = QStringLiteral("###,###,##0.00");
    TF_Faturamento_Mensagem mensagem(this);
    mensagem.Label1->SetCaption(QStringLiteral("O Valor do Pedido ") + QString::number(qint64(pedido)) + QStringLiteral(" (R$ ") +
                                FormatFloat(fmt, valorNota) + QStringLiteral(") não confere "));
    // With TRAVAR_FAT_VALOR_DIVERGENTE at 1 the difference blocks the print: BitBtn3 is hidden and
    // only "Sair" is left. Otherwise the same box becomes a question with BitBtn3 beside a red
    // "Não". No parameter row means no block.
    const bool trava = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("TRAVAR_FAT_VALOR_DIVERGENTE"))->AsInteger() == 1;
    if (trava) {
        mensagem.Label2->SetCaption(QStringLiteral("com o valor do Título (R$ ") + FormatFloat(fmt, valorTitulos) + QStringLiteral(")!"));
        mensagem.BitBtn3->setVisible(false);
        mensagem.BitBtn2->setText(QStringLiteral("&Sair"));
        mensagem.BitBtn2->move(240, mensagem.BitBtn2->y());
        mensagem.BitBtn2->setStyleSheet(QStringLiteral("color: black"));
    } else {
        mensagem.Label2->SetCaption(QStringLiteral("com o valor do Título (R$ ") + FormatFloat(fmt, valorTitulos) + QStringLiteral(")! Deseja continuar?"));
        mensagem.BitBtn3->setVisible(true);
        mensagem.BitBtn2->setText(QStringLiteral("&Não"));
        mensagem.BitBtn2->move(320, mensagem.BitBtn2->y());
        mensagem.BitBtn2->setStyleSheet(QStringLiteral("color: red"));
    }
    mensagem.ShowModal();
    // The exception ends the whole print run and not just this note; the caller's catch turns the
    // controls back on and passes it further.
    if (!mensagem.confirma)
        Abort();
}

// Prints the marked notes in three stages: collect the keys and check the values, settle the first
// number if forms are controlled, then send the NF-e and call the layout. An abort in the first
// two stages leaves nothing sent.
void TF_Nota_Faturada::b_imprime_notaClick(QObject *)
{
    const std::vector<TBookmark> selecao = selecaoNaOrdemDaGrade();
    const TBookmark atual = Q_Nota_Fiscal->Active() && !Q_Nota_Fiscal->IsEmpty() ? Q_Nota_Fiscal->GetBookmark() : TBookmark();
    // The current note has to be among the marked ones, because its series, species and company
    // are used for the numbering below. Having other rows marked is not enough.
    if (selecao.empty() || std::find(selecao.begin(), selecao.end(), atual) == selecao.end()) {
        MessageBox(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"), Caption(), MB_OK | MB_ICONINFORMATION);
        SetActiveControl(DBGrid1);
        Abort();
    }
    std::vector<int> chavesNFe;
    bool semValidadeFiscal = false;
    // Both carriers of keys are emptied, whichever the branch uses, so keys of an earlier print
    // cannot slip into this one.
    clausula_in.clear();
    LimpaClausulaIn(0);
    const QString ramo = RamoAtividade();
    // FRIG and SOAP collect the keys in clause list 0; the other branches build a comma-separated
    // text such as "101,102" in clausula_in.
    const bool frig = ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP");
    Q_Nota_Fiscal->DisableControls();
    try {
        for (TBookmark b : selecao) {
            Q_Nota_Fiscal->GotoBookmark(b);
            const QString situacao = Q_Nota_Fiscal->FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString();
            // Cancelled and denied notes may be marked, for example by selecting all, and are
            // passed over silently.
            if (situacao == QLatin1String("Cancelada") || situacao == QLatin1String("Denegada"))
                continue;
            const QVariant chave = Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
            if (frig)
                InsereClausulaIn(0, chave);
            else
                clausula_in += (clausula_in.isEmpty() ? QString() : QStringLiteral(",")) + TextoDoValor(chave);
            // In environment 2 each note goes to the NF-e list. In environment 1 a note whose
            // category yields a document without fiscal validity stays out of it and sets
            // semValidadeFiscal instead, so that it is printed through ImprimeDocSemValidade.
            const int semValidade = Q_Nota_Fiscal->FieldByName(QStringLiteral("GERA_DOC_SEM_VALIDADE_FISCAL"))->AsInteger();
            if (utiliza_nfe == 1 && (tipo_ambiente == 2 || (tipo_ambiente == 1 && semValidade == 0)))
                chavesNFe.push_back(chave.toInt());
            if (utiliza_nfe == 1 && tipo_ambiente == 1 && semValidade == 1)
                semValidadeFiscal = true;
            // The value check is for FRIG and SOAP, with country code 55, an operation other than
            // 'B' and at least one title. A note without titles has nothing to compare with.
            if (frig && Q_Nota_Fiscal->FieldByName(QStringLiteral("CODIGO_PAIS"))->AsInteger() == 55 &&
                Q_Nota_Fiscal->FieldByName(QStringLiteral("OPERACAO_PEDIDO"))->AsString() != QLatin1String("B") &&
                Q_Nota_Fiscal->FieldByName(QStringLiteral("EXISTE_TITULO"))->AsInteger() != 0)
                confereValorPedido();
        }
    } catch (...) {
        // An abort from confereValorPedido comes through here as well. Without this the grid would
        // stay frozen after a refused note.
        Q_Nota_Fiscal->EnableControls();
        throw;
    }
    // Back to the user's row before the controls return, so the grid does not jump and the series
    // read below is that of the current note.
    if (atual)
        Q_Nota_Fiscal->GotoBookmark(atual);
    Q_Nota_Fiscal->EnableControls();

    auto *numero = new TF_Numero_Nota(this);
    // Deletes the dialog on every way out, including the aborts below. It has to live to the end
    // of the function because numero->ok is still read after the dialog has closed.
    struct Libera {
        TF_Numero_Nota *f;
        ~Libera() { delete f; }
    } libera{numero};
    // True when the number is settled here on the form: no NF-e in use, or NF-e in environment 2.
    // In environment 1 the number comes from gerar_numero_nfe.
    const bool papelOuTeste = utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2);
    if (controla_formulario > 0) {
        if (papelOuTeste) {
            // Suggests the number after the highest one: for FRIG and SOAP among the notes of the
            // same series, species and company, for the others from the company's sequence row.
            // With 120 as the highest it suggests 121, and with none it suggests 1.
            auto q = NovaConsulta(frig ? QStringLiteral("SELECT NVL(MAX(NOTA_SAIDA), 0) + 1 PROXIMA FROM NOVRA_MAT.NOTA_SAIDA\n"
                                                        " WHERE SERIE = :serie AND ESPECIE = :especie AND CODIGO_EMPRESA = :empresa")
                                       : QStringLiteral("SELECT NVL(MAX(SEQUENCIA_NOTA), 0) + 1 PROXIMA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA\n"
                                                        " WHERE CODIGO_EMPRESA = :empresa"));
            if (frig) {
                // The cursor is back on the current note, so its series and species stand for the
                // whole selection.
                q->ParamByName(QStringLiteral("serie"))->SetAsString(Q_Nota_Fiscal->FieldByName(QStringLiteral("SERIE_CATEGORIA"))->AsString());
                q->ParamByName(QStringLiteral("especie"))->SetAsString(Q_Nota_Fiscal->FieldByName(QStringLiteral("ESPECIE_CATEGORIA"))->AsString());
            }
            q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresaDoFaturamento());
            q->Open();
            v_numero_aux = q->FieldByName(QStringLiteral("PROXIMA"))->AsFloat();
        } else {
            auto q = NovaConsulta(QStringLiteral("SELECT novra_mat.gerar_numero_nfe(:empresa, 'NS') PROXIMA FROM DUAL"));
            q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresaDoFaturamento());
            q->Open();
            v_numero_aux = q->FieldByName(QStringLiteral("PROXIMA"))->AsFloat();
        }
        numero->ShowModal();
        bool ok = false;
        // The number is taken from the text in v_aux, and anything that does not convert as a
        // whole, such as an empty text, is refused.
        numero_nota_inicial = v_aux.trimmed().toDouble(&ok);
        if (!ok) {
            MessageBox(QStringLiteral("Número Inválido!"), Caption(), MB_OK | MB_ICONWARNING);
            Abort();
        }
        if (papelOuTeste && numero->ok) {
            // A number equal to the suggestion passes without a question; a different one must be
            // confirmed, since it leaves a gap or goes back in the numbering.
            if (v_numero_aux != numero_nota_inicial &&
                MessageBox(QStringLiteral("A última Nota de Saída impressa foi a ") + QString::number(qint64(v_numero_aux)) + QLatin1Char('\r') +
                               QStringLiteral("Confirma a Impressão da Nota de número: ") + QString::number(qint64(numero_nota_inicial)) + QLatin1Char('?'),
                           Caption(), MB_YESNO | MB_ICONINFORMATION) != IDYES)
                Abort();
            if (frig) {
                // The same number may exist in another series or species, so only a match on
                // number, company, series and species together is refused.
                auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) N FROM NOVRA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = :nota AND CODIGO_EMPRESA = :empresa\n"
                                                     "   AND SERIE = :serie AND ESPECIE = :especie"));
                q->ParamByName(QStringLiteral("nota"))->SetAsFloat(numero_nota_inicial);
                q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresaDoFaturamento());
                q->ParamByName(QStringLiteral("serie"))->SetAsString(Q_Nota_Fiscal->FieldByName(QStringLiteral("SERIE_CATEGORIA"))->AsString());
                q->ParamByName(QStringLiteral("especie"))->SetAsString(Q_Nota_Fiscal->FieldByName(QStringLiteral("ESPECIE_CATEGORIA"))->AsString());
                q->Open();
                if (q->FieldByName(QStringLiteral("N"))->AsInteger() > 0) {
                    MessageBox(QStringLiteral(" Já existe uma Nota impressa com este mesmo número!"), Caption(), MB_OK | MB_ICONERROR);
                    Abort();
                }
            }
        }
    }
    // Leaving the number dialog without confirming skips all output. Without controlled forms no
    // number was asked for, and printing goes ahead.
    if ((controla_formulario > 0 && numero->ok) || controla_formulario == 0) {
        // The billing run already wrote these notes' NF-e in entry; they go out from "eDoc" unless a
        // generator of the electronic-document side is attached here.
        if (utiliza_nfe == 1 && (tipo_ambiente == 1 || tipo_ambiente == 2) && !chavesNFe.empty() && gerarNFe) {
            // The keys are sent in portions of limited size, in grid order. The first number is
            // passed only with controlled forms; -1 stands for no number given.
            for (const std::vector<int> &lista : DivideChavesNFe(chavesNFe))
                gerarNFe(lista, int(lista.size()), QStringLiteral("F"), controla_formulario > 0 ? numero_nota_inicial : -1, 1);
        }
        if (semValidadeFiscal)
            ImprimeDocSemValidade(selecao);
        if (papelOuTeste) {
            try {
                // Only a failure to load the layout's library is turned into a message here. Any
                // other exception, including the silent one of a cancelled print, goes on to the
                // caller.
                ChamaExportacaoConfigurada(QStringLiteral("imprime_nota_saida"), &F_Nota_Faturada);
            } catch (const ErroCarregandoDll &) {
                MessageBox(QStringLiteral("Não foi possível executar a impressão da(s) nota(s)!"), Caption(), MB_OK | MB_ICONERROR);
            }
        }
    }
    // Printing may have changed the number and situation of the notes, so the list is read again.
    Ativa_Query(romaneioAtual());
}

// Gathers the keys of the marked notes and calls the duplicate layout. Unlike the note print it
// does not require the current row to be marked and does not pass over any situation.
void TF_Nota_Faturada::b_imprime_duplicataClick(QObject *)
{
    const std::vector<TBookmark> selecao = selecaoNaOrdemDaGrade();
    if (selecao.empty()) {
        MessageBox(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !"), Caption(), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    // Lists 1 and 0 and the text are all emptied first, because the loop only adds to them.
    LimpaClausulaIn(1);
    clausula_in.clear();
    LimpaClausulaIn(0);
    const QString ramo = RamoAtividade();
    const bool frig = ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP");
    const TBookmark atual = Q_Nota_Fiscal->GetBookmark();
    Q_Nota_Fiscal->DisableControls();
    for (TBookmark b : selecao) {
        Q_Nota_Fiscal->GotoBookmark(b);
        const QVariant chave = Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
        // Each key goes to list 1 in any branch, and in addition to list 0 or to clausula_in, the
        // same carrier the note print uses for that branch.
        InsereClausulaIn(1, chave);
        if (frig)
            InsereClausulaIn(0, chave);
        else
            clausula_in += (clausula_in.isEmpty() ? QString() : QStringLiteral(",")) + TextoDoValor(chave);
    }
    Q_Nota_Fiscal->GotoBookmark(atual);
    Q_Nota_Fiscal->EnableControls();
    // Reset for each run, so a check remembered from the previous print is not taken as done for
    // this one.
    VerificouCondEspeciais = false;
    try {
        ChamaExportacaoConfigurada(QStringLiteral("imprime_duplicata"), &F_Nota_Faturada);
    } catch (const ErroCarregandoDll &) {
        MessageBox(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"), Caption(), MB_OK | MB_ICONERROR);
    }
}

void TF_Nota_Faturada::b_SelecionarClick(QObject *)
{
    // To the first row first: moving the current row afterwards would leave only that row selected.
    Q_Nota_Fiscal->First();
    DBGrid1->selectAll();
}

// Abort raises the silent exception, which unwinds the print in progress without an error box.
void TF_Nota_Faturada::RDprintCancel(QObject *) { Abort(); }

void TF_Nota_Faturada::SpeedButton2Click(QObject *)
{
    F_AtualizaObservacaoNota = CreateForm<TF_AtualizaObservacaoNota>(this);
    // The dialog is known through a global pointer, so the guard both deletes it and sets the
    // pointer to null, also when ShowModal ends in an exception.
    struct Libera {
        ~Libera()
        {
            delete F_AtualizaObservacaoNota;
            F_AtualizaObservacaoNota = nullptr;
        }
    } libera;
    F_AtualizaObservacaoNota->ShowModal();
    // The dialog may have changed the observation in the table, and the list holds the old text
    // until it is read again.
    Ativa_Query(romaneioAtual());
}

void TF_Nota_Faturada::FormKeyPress(QChar &key)
{
    // Esc closes the list as Sair does.
    if (key.unicode() == 27) {
        // Clearing the key marks it as handled, so nothing further reacts to the same Esc.
        key = QChar(0);
        Close();
        return;
    }
    TF_EntryGrid2::FormKeyPress(key);
}

// Writes one audit line with the operation, the note's number, the database user and the server's
// date. The number is read from the current row, so this has to run before the note is deleted or
// the list reloaded.
void TF_Nota_Faturada::auditaNotaAtual(const QString &operacao, const QString &acao)
{
    GravaLogAuditoria(QStringLiteral("(") + operacao + QStringLiteral(") - Nota Saída: ") + Q_Nota_Fiscal->FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString()
                          + QStringLiteral(" - Usuário: ") + UsuarioBanco() + QStringLiteral(" - Data: ")
                          + DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")),
                      acao, QStringLiteral("F_Nota_Faturada"));
}

void TF_Nota_Faturada::b_CancelarClick(QObject *)
{
    // A note of NF-e in production with emitter 1 is the authority's: the emitter cancels it there.
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1) {
        MessageBox(QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Novra."), Caption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Logged before the dialog opens, so the entry records that the cancellation was started by
    // this user.
    auditaNotaAtual(QStringLiteral("Cancelamento"), QStringLiteral("update"));
    F_Nota_Fiscal_Cancela = CreateForm<TF_Nota_Fiscal_Cancela>(this);
    // Frees the dialog and clears its global pointer on every exit, as in SpeedButton2Click.
    struct Libera {
        ~Libera()
        {
            delete F_Nota_Fiscal_Cancela;
            F_Nota_Fiscal_Cancela = nullptr;
        }
    } libera;
    F_Nota_Fiscal_Cancela->ShowModal();
    Ativa_Query(romaneioAtual());
    // A cancelled note no longer counts in the weight, and Ativa_Query does not refresh that
    // label.
    CalculaPeso();
}

// Deletes the current note together with what hangs on it. The dependent rows are handled by the
// BeforeDelete and AfterDelete handlers that Delete triggers, so the transaction has to be open
// before that call.
void TF_Nota_Faturada::b_excluirClick(QObject *)
{
    if (Q_Nota_Fiscal->IsEmpty())
        return;
    auditaNotaAtual(QStringLiteral("Exclusão"), QStringLiteral("delete"));
    // Kept in a member because AfterDelete needs the note's key when the row has already left the
    // dataset.
    numero_nota = Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The note's titles, its load-list rows, the note and the release of its boxes: all or nothing.
    TDatabase *db = Q_Nota_Fiscal->database();
    // When the caller already has a transaction open, the work joins it, and commit and rollback
    // are left to the caller.
    const bool propria = !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        // Delete runs the handlers, whose statements reach the database at once, while the note
        // itself is only marked. ApplyUpdates then sends its DELETE, so titles, load-list rows and
        // boxes are dealt with while the note still exists in the table.
        Q_Nota_Fiscal->Delete();
        Q_Nota_Fiscal->ApplyUpdates();
        if (propria)
            db->Commit();
    } catch (...) {
        if (propria && db->InTransaction())
            db->Rollback();
        // Drops the pending delete, so the note shows up again in the list in line with the
        // rolled-back table.
        Q_Nota_Fiscal->CancelUpdates();
        throw;
    }
    // Clears the cache only after the commit has succeeded; before that, CancelUpdates must still
    // be able to bring the row back.
    Q_Nota_Fiscal->CommitUpdates();
    Ativa_Query(romaneioAtual());
    CalculaPeso();
}

// For FRIG and SOAP, removes the note's load-list rows and its titles before the note goes. Other
// branches delete the note alone.
void TF_Nota_Faturada::Q_Nota_FiscalBeforeDelete(TDataSet *ds)
{
    const QString ramo = RamoAtividade();
    if (ramo != QLatin1String("FRIG") && ramo != QLatin1String("SOAP"))
        return;
    const double nota = ds->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    auto itens = NovaConsulta(QStringLiteral("DELETE FROM NOVRA_VEN.ITEM_ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :romaneio AND SEQUENCIAL_NOTA_SAIDA = :nota"));
    itens->ParamByName(QStringLiteral("romaneio"))->SetAsFloat(romaneioAtual());
    itens->ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
    itens->ExecSQL();
    // The titles go first, because the subselect finds them through the relation rows that the
    // second statement removes. Both run in one block with the same :nota.
    auto titulos = NovaConsulta(QStringLiteral("BEGIN\n"
                                               "DELETE FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (\n"
                                               "  SELECT SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :nota);\n"
                                               "DELETE FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :nota;\n"
                                               "END;"));
    titulos->ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
    titulos->ExecSQL();
}

// Releases the boxes of the deleted note, for FRIG and SOAP load lists that romaneioDeMarchant
// recognises. It uses numero_nota, since ds no longer stands on the deleted row.
void TF_Nota_Faturada::Q_Nota_FiscalAfterDelete(TDataSet *)
{
    const QString ramo = RamoAtividade();
    if ((ramo != QLatin1String("FRIG") && ramo != QLatin1String("SOAP")) || !romaneioDeMarchant())
        return;
    LiberaCaixasNota(numero_nota);
}

// Makes the note's boxes available again by clearing both the mark and the link to the invoiced
// item. The boxes are found through the note's items, so this must run while those rows are still
// in the table.
void TF_Nota_Faturada::LiberaCaixasNota(double sequencialNota)
{
    auto q = NovaConsulta(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL\n"
                                         " WHERE DISTRIBUIDO = 1 AND ID_ITEM_SAIDA_PRODUTO IN (\n"
                                         "   SELECT ID_ITEM_SAIDA_PRODUTO FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :nota)"));
    q->ParamByName(QStringLiteral("nota"))->SetAsFloat(sequencialNota);
    q->ExecSQL();
}

// Opens the list for the current load list and does nothing when there is none. The billing query
// runs again after the modal form closes, because notes may have been printed, cancelled or
// deleted in it.
void TF_Faturamento::MostraNotasFaturadas()
{
    if (!F_Nota_Faturada || !Q_Romaneio->Active() || Q_Romaneio->IsEmpty())
        return;
    F_Nota_Faturada->ShowModal();
    b_executaClick(nullptr);
}

QString SqlGravaSequenciaNota(const QString &tag)
{
    return QStringLiteral("UPDATE %1NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = GREATEST(NVL(SEQUENCIA_NOTA, 0), :nota)"
                          " WHERE CODIGO_EMPRESA = :empresa")
        .arg(tag.isEmpty() ? QString() : QStringLiteral("/*PRG#%1*/ ").arg(tag));
}
