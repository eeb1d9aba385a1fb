#include "layouts/NotaDevolucaoTexto.h"

#include "U_Devolucao_Nota_Saida.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Settings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <vector>

TF_Devolucao_Nota_Saida *F_Devolucao_Nota_Saida = nullptr;

namespace layout {
namespace {

const QString kMoeda = QStringLiteral("###,###,##0.00");

QString valor(double v) { return FormatFloat(kMoeda, v); }
QString data(TField *f) { return f->IsNull() ? QString() : f->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); }

// A return or entry note printed ('I') or cancelled ('C') before.
bool impressaOuCancelada(const QString &situacao) { return situacao == QLatin1String("I") || situacao == QLatin1String("C"); }

// The statement tag right after the first keyword ("SELECT /*PRG#7920*/ ...").
QString marcada(const QString &tag) { return tag.isEmpty() ? QString() : QStringLiteral("/*%1*/ ").arg(tag); }
QString marcada(const FormularioDevolucao &f) { return marcada(f.tag); }

// The tag's number, as the numbering statements take it ("7920" of "PRG#7920").
QString numeroTag(const FormularioDevolucao &f) { return QString(f.tag).remove(QStringLiteral("PRG")).remove(QLatin1Char('#')).trimmed(); }

// The customer's tax number cut into its mask by the positions of the stored text; the separators
// are printed also where a shorter text leaves a piece empty.
QString mascaraDocumento(const QString &tipo, const QString &d)
{
    if (tipo == QLatin1String("J"))
        return d.mid(0, 2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
    return d.mid(0, 3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
}

// The property's six columns in place of the customer's address (the property row joined by its
// id), or the customer's own.
QString colunasEndereco(bool propriedade)
{
    if (propriedade)
        return QStringLiteral(
            "       NVL(PR.ENDERECO, '0') ENDERECO_CLIENTE, NVL(PR.BAIRRO, '0') BAIRRO_CLIENTE,\n"
            "       NVL(PR.INSCRICAO_PRODUTOR, '0') INSCRICAO_ESTADUAL_CLIENTE, NVL(PR.CIDADE, '0') CIDADE_CLIENTE,\n"
            "       NVL(PR.CEP, '0') CEP_CLIENTE, NVL(PR.UF, '0') UF_CLIENTE,\n");
    return QStringLiteral(
        "       NVL(C.ENDERECO, '') || ' ' || NVL(C.NUMERO, '') ENDERECO_CLIENTE, C.BAIRRO BAIRRO_CLIENTE,\n"
        "       CASE WHEN C.UF = 'EX' THEN NULL ELSE C.INSCRICAO_ESTADUAL END INSCRICAO_ESTADUAL_CLIENTE, C.CIDADE CIDADE_CLIENTE,\n"
        "       CASE WHEN C.UF = 'EX' THEN NULL ELSE C.CEP END CEP_CLIENTE, CASE WHEN C.UF = 'EX' THEN NULL ELSE C.UF END UF_CLIENTE,\n");
}

// The customer's columns of the entry note's own rural property, each where the property has it.
QString colunasPropriedadeDaNota()
{
    return QStringLiteral(
        "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
        "       NVL(PR.ENDERECO, NVL(C.ENDERECO, '') || ' ' || NVL(C.NUMERO, '')) ENDERECO_CLIENTE,\n"
        "       NVL(PR.BAIRRO, C.BAIRRO) BAIRRO_CLIENTE, NVL(PR.CIDADE, C.CIDADE) CIDADE_CLIENTE,\n"
        "       CASE WHEN C.UF = 'EX' THEN NULL ELSE NVL(PR.INSCRICAO_ESTADUAL, C.INSCRICAO_ESTADUAL) END INSCRICAO_ESTADUAL_CLIENTE,\n"
        "       CASE WHEN C.UF = 'EX' THEN NULL ELSE NVL(PR.CEP, C.CEP) END CEP_CLIENTE,\n"
        "       CASE WHEN C.UF = 'EX' THEN NULL ELSE NVL(PR.UF, C.UF) END UF_CLIENTE,\n"
        "       NVL(PR.CNPJ, C.CGC) CGC_CLIENTE, NVL(PR.TELEFONE, C.FONE) FONE_CLIENTE,\n");
}

QString sqlCabecalho(const FormularioDevolucao &f, bool propriedade)
{
    const QString ne = QStringLiteral("NE.SEQUENCIAL_NOTA_ENTRADA");
    QString s = QStringLiteral("SELECT %1DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,\n").arg(marcada(f));
    s += QStringLiteral(
        "       DEVOLUCAO_CLIENTE.SITUACAO SITUACAO_DEVOLUCAO, DEVOLUCAO_CLIENTE.NUMERO_NOTA_ENTRADA NUMERO_IMPRESSO,\n");
    s += f.observacaoDevolucao ? QStringLiteral("       DEVOLUCAO_CLIENTE.OBSERVACAO,") : QStringLiteral("       NE.OBSERVACOES,");
    s += QStringLiteral(
        " NE.SEQUENCIAL_NOTA_ENTRADA, NE.NOTA_ENTRADA, NE.CODIGO_EMPRESA, NE.CODIGO_FORNECEDOR, NE.ESPECIE, NE.SERIE,\n"
        "       NE.DATA_ENTRADA, NE.DATA_EMISSAO, NE.TOTAL_PRODUTOS, NE.VALOR_TOTAL, NE.FRETE, NE.DESPESAS_ACESSORIAS, NE.ESPECIE_VOLUMES,\n"
        "       NE.SITUACAO, NE.SEQUENCIAL_LANCAMENTO, NE.PESO_BRUTO, NE.PESO_LIQUIDO, NE.DESCONTOS DESCONTO,\n");
    if (f.propriedadeDaNota)
        s += QStringLiteral("       NE.USO_INTERNO,\n");
    if (!f.semHora)
        s += QStringLiteral("       TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_ENTRADA,\n");
    s += f.volumesZero       ? QStringLiteral("       0 QUANTIDADE_VOLUMES,\n")
         : f.volumesDasNotas ? QStringLiteral(
                                   "       (SELECT SUM(NS.QUANTIDADE_VOLUMES) FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                                   "          JOIN NOVRA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ON DCN.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
                                   "         WHERE DCN.ID_DEVOLUCAO_CLIENTE = DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE) QUANTIDADE_VOLUMES,\n")
                             : QStringLiteral(
                             "       (SELECT SUM(DCI.QUANTIDADE) FROM NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM DCI\n"
                             "          JOIN NOVRA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ON DCN.ID_DEVOLUCAO_CLIENTE_NOTA = DCI.ID_DEVOLUCAO_CLIENTE_NOTA\n"
                             "         WHERE DCN.ID_DEVOLUCAO_CLIENTE = DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE) QUANTIDADE_VOLUMES,\n");
    s += QStringLiteral(
        "       CASE WHEN NE.TIPO_FRETE = 'C' THEN '1' ELSE '2' END TIPO_FRETE,\n"
        "       C.CODIGO_CLIENTE, C.SEQUENCIAL_MODELO_ROTULO, C.SEQUENCIAL_REGIAO_VENDA, C.NOME_FANTAZIA, C.E_MAIL, C.CEP_COBRANCA,\n"
        "       C.CIDADE_COBRANCA, C.CAIXA_POSTAL, C.BAIRRO_COBRANCA, C.UF_COBRANCA, C.E_MAIL_COBRANCA, C.FONE_COBRANCA, C.FAX_COBRANCA,\n"
        "       C.CAIXA_POSTAL_COBRANCA, C.TIPO_PESSOA, C.CGC_MATRIZ, C.CODIGO_CONTA_CONTABIL, C.SUFRAMA, C.LIMITE_CREDITO, C.ID_ENTIDADE,\n"
        "       C.PONTO_REFERENCIA, C.FAX FAX_CLIENTE,\n"
        "       NVL(C.ENDERECO_COBRANCA, '') || ' ' || NVL(C.NUMERO_COBRANCA, '') ENDERECO_COBRANCA,\n");
    if (!f.semTipoNota)
        s += QStringLiteral("       DEVOLUCAO_CLIENTE.TIPO_NOTA,\n");
    if (f.propriedadeDaNota) {
        s += colunasPropriedadeDaNota();
    } else {
        s += f.clienteSemEntidade ? QStringLiteral("       C.FONE FONE_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n")
                                  : QStringLiteral("       C.FONE FONE_CLIENTE,\n"
                                                   "       NVL(TO_CHAR(E.CODIGO_ENTIDADE), '') || ' - ' || NVL(E.NOME, '') RAZAO_SOCIAL_CLIENTE,\n");
        s += colunasEndereco(propriedade);
        s += f.clienteSemEntidade
                 ? QStringLiteral("       CASE WHEN C.UF = 'EX' THEN NULL ELSE C.CGC END CGC_CLIENTE,\n")
                 : QStringLiteral(
                       "       CASE WHEN CFG.CALCULO_FATURAMENTO = 'METODO_C'\n"
                       "            THEN CASE WHEN E.UF = 'EX' THEN NULL ELSE REPLACE(REPLACE(REPLACE(E.CNPJ_CPF, '.', ''), '-', ''), '/', '') END\n"
                       "            ELSE CASE WHEN C.UF = 'EX' THEN NULL ELSE C.CGC END END CGC_CLIENTE,\n");
    }
    s += QStringLiteral(
        "       TC.DESCRICAO RAMO_ATIVIDADE, NE.SEQUENCIAL_TRANSPORTADORA,\n"
        "       CASE WHEN NE.SEQUENCIAL_TRANSPORTADORA IS NULL THEN 'O PROPRIO' ELSE T.RAZAO_SOCIAL END RAZAO_SOCIAL_TRANSPORTADORA,\n"
        "       CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN NULL ELSE NVL(T.ENDERECO, '') || ' ' || NVL(T.NUMERO, '') END ENDERECO_TRANSPORTADORA,\n"
        "       T.BAIRRO BAIRRO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA, T.CEP CEP_TRANSPORTADORA, T.UF UF_TRANSPORTADORA,\n"
        "       T.CGC CGC_TRANSPORTADORA, T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, T.TELEFONE FONE_TRANSPORTADORA,\n"
        "       T.FAX FAX_TRANSPORTADORA, T.PLACA_VEICULO, ET.TIPO_ENTIDADE TIPO_PESSOA_TRANSP,\n");
    s += QStringLiteral(
             "       NOVRA_MAT.F_NATUREZA_OPERACAO(%1) CODIGO_NATUREZA_OPERACAO, NAT.DESCRICAO DESCRICAO_NATUREZA_OPERACAO,\n"
             "       NOVRA_MAT.F_ALIQUOTA_ICMS(%1) ALIQUOTA_ICMS, NOVRA_MAT.F_BASE_ICMS(%1) BASE_ICMS, NOVRA_MAT.F_VALOR_ICMS(%1) IMPOSTO_ICMS,\n"
             "       NOVRA_MAT.F_VALOR_IPI(%1) VALOR_TOTAL_IPI")
             .arg(ne);
    if (!f.semSubstituicao)
        s += QStringLiteral(",\n       NOVRA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(%1) BASE_ICMS_SUBSTITUICAO,\n"
                            "       NOVRA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(%1) IMPOSTO_ICMS_SUBSTITUICAO")
                 .arg(ne);
    s += QStringLiteral(
        "\n  FROM NOVRA_VEN.DEVOLUCAO_CLIENTE DEVOLUCAO_CLIENTE\n"
        "  JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA\n"
        "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE\n");
    // Without the entity and the configuration, the entry note's property instead of the screen's.
    if (f.propriedadeDaNota)
        s += QStringLiteral("  LEFT JOIN NOVRA_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL\n");
    else if (!f.clienteSemEntidade)
        s += QStringLiteral("  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                            "  CROSS JOIN NOVRA.CONFIG_NOVRA CFG\n");
    s += QStringLiteral(
        "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NE.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN NOVRA_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE\n"
        "  LEFT JOIN NOVRA_MAT.NATUREZA_OPERACAO NAT ON NAT.CODIGO_NATUREZA_OPERACAO = NOVRA_MAT.NATUREZA_DEVOLUCAO(NE.SEQUENCIAL_NOTA_ENTRADA)\n"
        "                                           AND NAT.TIPO_NATUREZA = 'E'\n"
        "  LEFT JOIN NOVRA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n");
    if (propriedade && !f.propriedadeDaNota)
        s += QStringLiteral("  LEFT JOIN NOVRA_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = :propriedade\n");
    s += QStringLiteral(
        " WHERE 1 = 1\n"
        "   AND DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from novra.clausula_in where chave = 0)\n");
    s += f.propriedadeDaNota || f.ordemNotaEntrada ? QStringLiteral(" ORDER BY NE.NOTA_ENTRADA, DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE")
                             : QStringLiteral(" ORDER BY DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE");
    return s;
}

// The returned items with their referenced outgoing note, its item of the product and its customer.
const QString kItensDaDevolucao = QStringLiteral(
    "  FROM NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM DCI\n"
    "  JOIN NOVRA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ON DCN.ID_DEVOLUCAO_CLIENTE_NOTA = DCI.ID_DEVOLUCAO_CLIENTE_NOTA\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN NOVRA_VEN.PRODUTO PRODUTO ON PRODUTO.SEQUENCIAL_PRODUTO = DCI.SEQUENCIAL_PRODUTO\n"
    "  JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO ISP ON ISP.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "                                       AND ISP.SEQUENCIAL_PRODUTO = DCI.SEQUENCIAL_PRODUTO\n"
    "  JOIN NOVRA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n");

// The discounts of the referenced outgoing notes, but those of kind 'ES'.
const QString kDescontosDaDevolucao = QStringLiteral(
    "  FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO D\n"
    "  JOIN NOVRA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ON DCN.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA\n"
    " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE AND NVL(D.TIPO, ' ') <> 'ES'\n");

// Returned products (with the id of their ICMS rule, so that a product without one is told, not
// left off), then the discounts of the referenced notes; by product code, discounts last.
// With the IPI columns, they follow; with the body observations of the referenced notes (three
// pieces of 130 characters at most), the note and the piece come last, so that the pieces of one
// note print in their order after the discounts.
QString sqlItens(const FormularioDevolucao &f)
{
    const bool ipi = f.cAliqIpi || f.cValorIpi;
    const QString ipiProduto = !ipi                ? QString()
                               : f.ipiDoItemSaida ? QStringLiteral(", ISP.VALOR_IPI, ISP.ALIQUOTA_IPI")
                                                  : QStringLiteral(", ISP.VALOR_IPI, PRODUTO.ALIQUOTA_IPI");
    const QString ipiTexto = ipi ? QStringLiteral(", 0, 0") : QString();
    const QString ordem = f.observacoesCorpo ? QStringLiteral(", 0 ORDEM_NOTA, 0 ORDEM_PARTE") : QString();
    const QString ordemTexto = f.observacoesCorpo ? QStringLiteral(", 0, 0") : QString();
    QString corpo;
    if (f.observacoesCorpo) {
        static const char *const partes[3][2] = {{"SUBSTR(N.OBSERVACOES_CORPO,1,130) OBSERVACAO", ""},
                                                 {"SUBSTR(N.OBSERVACOES_CORPO,131,130) OBSERVACAO", " AND LENGTH(N.OBSERVACOES_CORPO) > 130"},
                                                 {"SUBSTR(N.OBSERVACOES_CORPO,261,130) OBSERVACAO", " AND LENGTH(N.OBSERVACOES_CORPO) > 260"}};
        for (int k = 0; k < 3; ++k)
            corpo += QStringLiteral("UNION ALL\n"
                                    "SELECT 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL,\n"
                                    "       %1, 0, 0, 0, 0, 0, NULL%2, N.SEQUENCIAL_NOTA_SAIDA, %3\n"
                                    "  FROM NOVRA_MAT.NOTA_SAIDA N\n"
                                    "  JOIN NOVRA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ON DCN.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
                                    " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE AND N.OBSERVACOES_CORPO IS NOT NULL%4\n")
                         .arg(QLatin1String(partes[k][0]), ipiTexto)
                         .arg(k + 1)
                         .arg(QLatin1String(partes[k][1]));
    }
    const int colunas = 23 + (ipi ? 2 : 0);
    const QString ordenacao = f.observacoesCorpo ? QStringLiteral("ORDER BY 11, 1, %1, %2").arg(colunas + 1).arg(colunas + 2)
                              : f.ordemDescricao ? QStringLiteral("ORDER BY 12, 2")
                              : f.ordemItem      ? QStringLiteral("ORDER BY 1, 12")
                                                 : QStringLiteral("ORDER BY 11, 1");
    // Quantity times unit value whatever the unit, or the weight of a row in 'KG'.
    const QString total = f.totalPorQuantidade
                              ? QStringLiteral("       NVL(DCI.QUANTIDADE, 0) * NVL(DCI.VALOR_UNITARIO, 0) VALOR_TOTAL_PRODUTO,\n")
                              : QStringLiteral(
                                    "       CASE WHEN PRODUTO.CODIGO_UNIDADE_MEDIDA = 'KG'\n"
                                    "            THEN NVL(DCI.PESO, 0) * NVL(DCI.VALOR_UNITARIO, 0)\n"
                                    "            ELSE NVL(DCI.QUANTIDADE, 0) * NVL(DCI.VALOR_UNITARIO, 0) END VALOR_TOTAL_PRODUTO,\n");
    const QString descontos =
        f.soProdutos ? QStringLiteral("\n")
                     : QStringLiteral("\nUNION ALL\n"
                                      "SELECT 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL,\n"
                                      "       CASE D.TIPO WHEN 'PR' THEN 'DESCONTO PROMOCIONAL.....:  ' WHEN 'CO' THEN 'DESCONTO CONCEDIDO.......:  ' ELSE '' END ||\n"
                                      "       TRIM(TO_CHAR(D.PERCENTUAL, '990.00')) || '%',\n"
                                      "       NULL, NULL, NULL, NULL, NULL, 0, 0, 0, D.VALOR, 0, NULL") +
                           ipiTexto + ordemTexto + QStringLiteral("\n") + kDescontosDaDevolucao;
    return QStringLiteral("SELECT %1DCI.ID_DEVOLUCAO_CLIENTE_ITEM ID_DEVOLUCAO_CLIENTE_ITEM,\n").arg(marcada(f)) +
           QStringLiteral(
               "       DCI.ID_DEVOLUCAO_CLIENTE_NOTA, DCI.SEQUENCIAL_PRODUTO,\n"
               "       DCI.QUANTIDADE, DCI.VALOR_UNITARIO, DCI.CODIGO_ALMOXARIFADO,\n"
               "       DCI.SEQUENCIAL_CONTA_CORRENTE, DCI.PESO,\n"
               "       DCI.SEQUENCIAL_CONTA_CORRENTE_CANC,\n") +
           total +
           QStringLiteral(
               "       PRODUTO.CODIGO_PRODUTO, PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO, PRODUTO.CODIGO_UNIDADE_MEDIDA,\n"
               "       CF.CODIGO_CLASSIFICACAO CLASSIFICACAO_FISCAL, PRODUTO.SEQUENCIAL_EMBALAGEM EMBALAGEM,\n"
               "       G.CODIGO_SITUACAO_TRIBUTARIA, GN.OBSERVACAO, GN.ALIQUOTA_ICMS ALIQUOTA_ICMS, ISP.DESCONTO, NS.NOTA_SAIDA,\n"
               "       0 VALOR_DESCONTO, G.ID_ITEM_GRUPO_ICMS ID_REGRA_ICMS, PRODUTO.DESCRICAO NOME_PRODUTO") +
           ipiProduto + ordem + QStringLiteral("\n") + kItensDaDevolucao +
           QStringLiteral(
               "  LEFT JOIN NOVRA_MAT.ESTADO UF ON UF.UF = CL.UF\n"
               "  LEFT JOIN NOVRA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS\n"
               "                                      AND G.DESTINO = UF.CODIGO_REGIAO_UF\n"
               "                                      AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "  LEFT JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA GN ON GN.ID_ITEM_GRUPO_ICMS = G.ID_ITEM_GRUPO_ICMS\n"
               "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PRODUTO.ID_CLASSIFICACAO_FISCAL\n"
               " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE") +
           descontos + corpo + ordenacao;
}

// Returned products as billed on the order (its description and unit over the product's), with the
// ICMS rule's reverse operation; the discounts (their value is the row's total); one SUFRAMA line
// per referenced note of an order whose category checks it, while the customer's code is valid.
QString sqlItensPedido(const FormularioDevolucao &f)
{
    return QStringLiteral(
               "SELECT %1DISTINCT DCI.ID_DEVOLUCAO_CLIENTE_ITEM, DCI.ID_DEVOLUCAO_CLIENTE_NOTA, DCI.SEQUENCIAL_PRODUTO, DCI.QUANTIDADE,\n"
               "       DCI.VALOR_UNITARIO, DCI.CODIGO_ALMOXARIFADO, DCI.SEQUENCIAL_CONTA_CORRENTE, DCI.PESO, DCI.SEQUENCIAL_CONTA_CORRENTE_CANC,\n"
               "       CASE WHEN NVL(IP.UNIDADE_MEDIDA_FATURAMENTO, PRODUTO.CODIGO_UNIDADE_MEDIDA) = 'KG'\n"
               "            THEN NVL(DCI.PESO, 0) * NVL(DCI.VALOR_UNITARIO, 0)\n"
               "            ELSE NVL(DCI.QUANTIDADE, 0) * NVL(DCI.VALOR_UNITARIO, 0) END VALOR_TOTAL_PRODUTO,\n"
               "       PRODUTO.CODIGO_PRODUTO, NVL(IP.DESCRICAO_FATURAMENTO, PRODUTO.DESCRICAO_FATURAMENTO) DESCRICAO_PRODUTO,\n"
               "       NVL(ISP.UNIDADE, PRODUTO.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,\n"
               "       CASE WHEN TRUNC(MOD(NO.CODIGO_NATUREZA_REVERSA, 1), 1) = 0 THEN TO_CHAR(NO.CODIGO_NATUREZA_REVERSA, '9999')\n"
               "            ELSE TO_CHAR(NO.CODIGO_NATUREZA_REVERSA, '9999.9') END CODIGO_NATUREZA_OPERACAO,\n"
               "       CF.CODIGO_CLASSIFICACAO CLASSIFICACAO_FISCAL, DCN.SEQUENCIAL_NOTA_SAIDA, G.CODIGO_SITUACAO_TRIBUTARIA, GN.OBSERVACAO,\n"
               "       PRODUTO.SEQUENCIAL_EMBALAGEM EMBALAGEM, ISP.DESCONTO, GN.ALIQUOTA_ICMS ALIQUOTA_ICMS, NS.NOTA_SAIDA, 0 VALOR_DESCONTO\n")
               .arg(marcada(f)) +
           kItensDaDevolucao +
           QStringLiteral(
               "  JOIN NOVRA_MAT.ESTADO UF ON UF.UF = CL.UF\n"
               "  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS\n"
               "                                 AND G.DESTINO = UF.CODIGO_REGIAO_UF\n"
               "                                 AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "  LEFT JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA GN ON GN.ID_ITEM_GRUPO_ICMS = G.ID_ITEM_GRUPO_ICMS\n"
               "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
               "                               AND NVL(IP.SEQUENCIAL_PRODUTO_FATURAMENTO, IP.SEQUENCIAL_PRODUTO) = ISP.SEQUENCIAL_PRODUTO\n"
               "  JOIN NOVRA_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = G.CODIGO_NATUREZA_OPERACAO\n"
               "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PRODUTO.ID_CLASSIFICACAO_FISCAL\n"
               " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE\n"
               "UNION ALL\n"
               "SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, D.VALOR, NULL,\n"
               "       TRIM(CASE D.TIPO WHEN 'PR' THEN 'DESCONTO PROMOCIONAL.....:  ' WHEN 'CO' THEN 'DESCONTO CONCEDIDO.......:  '\n"
               "                        WHEN 'SF' THEN 'DESCONTO DE ' ELSE '' END ||\n"
               "            TRIM(TO_CHAR(D.PERCENTUAL, '990.00')) || '% ' ||\n"
               "            CASE WHEN D.TIPO = 'SF' THEN '(Art. 84 do anexo I do RICMS)' ELSE '' END),\n"
               "       NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0\n") +
           kDescontosDaDevolucao +
           QStringLiteral(
               "UNION ALL\n"
               "SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Cod. Suframa: ' || CL.SUFRAMA,\n"
               "       NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0\n"
               "  FROM NOVRA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
               "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN NOVRA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
               "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "  JOIN NOVRA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
               " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE AND CP.VALIDA_SUFRAMA = 1 AND CL.SUFRAMA IS NOT NULL\n"
               "   AND NS.DATA_EMISSAO <= CL.DATA_VALIDADE_SUFRAMA") +
           (f.semOrdem ? QString() : QStringLiteral("\nORDER BY 11, 1"));
}

// The ICMS-rule observations of every item of an outgoing note, by the rule of its order's category.
QString sqlObservacoesRegra()
{
    return QStringLiteral(
        " SELECT DISTINCT \n"
        "        SUBSTR(GN.OBSERVACAO,1,450) OBSERVACAO \n"
        "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO ISP\n"
        "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = ISP.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN NOVRA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
        "  JOIN NOVRA_MAT.ESTADO UF ON UF.UF = C.UF\n"
        "  JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO\n"
        "  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS AND G.DESTINO = UF.CODIGO_REGIAO_UF\n"
        "                                 AND G.SEQUENCIAL_CATEGORIA_PEDIDO = PD.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA GN ON GN.ID_ITEM_GRUPO_ICMS = G.ID_ITEM_GRUPO_ICMS\n"
        " WHERE ISP.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND RTRIM(GN.OBSERVACAO) IS NOT NULL");
}

// The outgoing notes a return refers to, in the order it refers to them.
QString sqlNotasReferidas(const QString &tag, const QString &colunas)
{
    return QStringLiteral(" SELECT %1%2\n").arg(marcada(tag), colunas) +
           QStringLiteral("  FROM NOVRA_MAT.NOTA_SAIDA NS,\n"
                          "       NOVRA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
                          " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
                          "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE \n"
                          " ORDER BY DCN.ID_DEVOLUCAO_CLIENTE_NOTA");
}

// The products (the billing description cut with the product line's, the product's observation with
// the item's batch numbers), then each distinct observation of their ICMS rules, then the referenced
// notes' text when the return has one (bound, never written into the statement); in that order, the
// products by item. The ICMS rule and the fiscal classification are those of the material's
// reference product (its own unit, one a box); the material's family and group must exist.
QString sqlItensLotes(const FormularioDevolucao &f, bool referencias)
{
    const QString tabelas = kItensDaDevolucao + QStringLiteral(
        "  JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PRODUTO.CODIGO_MATERIAL\n"
        "  JOIN NOVRA_MAT.FAMILIA FA ON FA.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"
        "  JOIN NOVRA_MAT.GRUPO GR ON GR.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND GR.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
        "  JOIN NOVRA_VEN.PRODUTO PRODUTO_P ON PRODUTO_P.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
        "                                  AND PRODUTO_P.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA AND PRODUTO_P.QUANTIDADE_CAIXA = 1\n"
        "  LEFT JOIN NOVRA_MAT.ESTADO UF ON UF.UF = CL.UF\n"
        "  LEFT JOIN NOVRA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PRODUTO_P.SEQUENCIAL_GRUPO_ICMS\n"
        "                                      AND G.DESTINO = UF.CODIGO_REGIAO_UF\n"
        "                                      AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA GN ON GN.ID_ITEM_GRUPO_ICMS = G.ID_ITEM_GRUPO_ICMS\n");
    const QString lote = QStringLiteral("NOVRA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(DCI.ID_DEVOLUCAO_CLIENTE_ITEM)");
    QString q = QStringLiteral("SELECT %1DCI.ID_DEVOLUCAO_CLIENTE_ITEM, DCI.QUANTIDADE, DCI.VALOR_UNITARIO,\n").arg(marcada(f)) +
                QStringLiteral(
                    "       NVL(DCI.QUANTIDADE, 0) * NVL(DCI.VALOR_UNITARIO, 0) VALOR_TOTAL_PRODUTO, PRODUTO.CODIGO_PRODUTO,\n"
                    "       SUBSTR(PRODUTO.DESCRICAO_FATURAMENTO,1,25) ||'/'|| SUBSTR(LINHA.DESCRICAO,1,20) DESCRICAO_PRODUTO,\n"
                    "       PRODUTO.CODIGO_UNIDADE_MEDIDA, PRODUTO.ALIQUOTA_IPI,\n"
                    "       SUBSTR(PRODUTO.OBSERVACAO || CASE WHEN %1 IS NULL THEN NULL ELSE '     Lotes: ' || %1 END, 1, 85) OBSERVACAO_PRODUTO,\n"
                    "       CF.CODIGO_CLASSIFICACAO, G.CODIGO_SITUACAO_TRIBUTARIA, GN.ALIQUOTA_ICMS ALIQUOTA_ICMS, NS.NOTA_SAIDA,\n"
                    "       NULL OBSERVACAO, G.ID_ITEM_GRUPO_ICMS ID_REGRA_ICMS, PRODUTO.DESCRICAO NOME_PRODUTO, 1 PARTE\n")
                    .arg(lote) +
                tabelas +
                QStringLiteral(
                    "  JOIN NOVRA_VEN.LINHA LINHA ON LINHA.SEQUENCIAL_LINHA = PRODUTO.SEQUENCIAL_LINHA\n"
                    "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PRODUTO_P.ID_CLASSIFICACAO_FISCAL\n"
                    " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE\n"
                    "UNION ALL \n"
                    // The distinct texts alone, so that the empty columns take the products' types.
                    "SELECT 0, 0, 0, 0, NULL, NULL, NULL, 0, NULL, NULL, NULL, 0, 0, R.OBSERVACAO, 0, NULL, 2\n"
                    "  FROM (SELECT DISTINCT GN.OBSERVACAO\n") +
                tabelas +
                QStringLiteral(
                    " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE\n"
                    "   AND GN.OBSERVACAO                       IS NOT NULL ) R\n");
    if (referencias)
        q += QStringLiteral("UNION ALL \n"
                            "SELECT 0, 0, 0, 0, NULL, NULL, NULL, 0, NULL, NULL, NULL, 0, 0, :REFERENCIAS, 0, NULL, 3\n"
                            "  FROM DUAL \n");
    return q + QStringLiteral("ORDER BY 17, 1, 14");
}

// One printed return, written back once its job went to the printer.
struct Impressa {
    double id;
    double numero;
    double empresa;
};

class Devolucao {
public:
    Devolucao(TF_Devolucao_Nota_Saida *tela, TRDprint *p, const FormularioDevolucao &f)
        : T(tela), P(p), L(f), quebras(p, f.folhas, {[this](int folha) { rodapeContinua(folha); }, [this] {
                                                         continuacao = true;
                                                         cabecalho(numeroAtual);
                                                     }})
    {
    }

    // One job of the form for the returns of `ids` (all of the selection when empty); a form that
    // numbers its returns, a job of each return in a transaction of its own.
    void executa(const std::vector<double> &ids);

private:
    TF_Devolucao_Nota_Saida *T;
    TRDprint *P;
    FormularioDevolucao L;
    QuebraDeFolha quebras;  // the run's page break, with this form's foot and header
    std::unique_ptr<TQuery> cab, itens, refs;
    int linha = 0;
    int contados = 0;
    int folhas = 0;  // the sheets of the return
    // Line-counted sheets: the item lines on the sheet, rows handled, rows and additional-data lines
    // of the return, the running total of its products.
    int naFolhaLinhas = 0, processadas = 0, totalLinhas = 0, linhasAdicionais = 0;
    double transportadoLinhas = 0;
    void verificaQuebraPagina();
    double numeroAtual = 0;    // the number of the return being laid out
    std::vector<Impressa> impressas;
    bool continuacao = false;  // the header of a later sheet
    std::unique_ptr<TQuery> resumoQ;

    TField *c(const QString &n) const { return cab->FieldByName(n); }
    QString s(const QString &n) const { return c(n)->AsString(); }
    double d(const QString &n) const { return c(n)->AsFloat(); }
    TField *i(const char *n) const { return itens->FieldByName(QString::fromLatin1(n)); }
    void imp(Pos p, const QString &t) { ImprimeCampo(P, p, t); }
    void impF(Pos p, const QString &t, TFonte f) { ImprimeCampo(P, p, t, f); }

    void abreCabecalho();
    void abreItens();
    bool gravaDevolucao() const;
    double numeroImpresso() const;
    double alocaNumero(bool trava = true);
    void executaNumerada(const std::vector<double> &ids);
    bool pedeSetup() const { return L.preparo == Preparo::S1 || L.preparo == Preparo::S3 || L.preparo == Preparo::S4S1; }
    void pagina(double numero);
    void cabecalho(double numero);
    void confereRegras();
    void linhasDeItens(double numero);
    void linhaDeItem();
    void linhaDeItemPedido();
    void impI(int coluna, const QString &t)
    {
        if (coluna)
            L.fonteItens == TFonte::normal ? P->Imp(linha, coluna, t) : P->ImpF(linha, coluna, t, L.fonteItens);
    }
    QString textoNumero(double numero) const
    {
        if (L.formatoNumero == FormatoNumero::Zeros)
            return FormatFloat(QStringLiteral("000000"), numero);
        const QString t = QString::number(qint64(numero));
        return L.formatoNumero == FormatoNumero::SeisUltimos && t.size() > 6 ? t.right(6) : t;
    }
    void numeroEm(Pos p, double numero)
    {
        if (p.linha)
            impF(p, textoNumero(numero), L.numeroExpandido ? TFonte::expandido : TFonte::normal);
    }
    QString aliquota(TField *f, const QString &formato, int largura) const;
    void canhoto();
    void observacoesRegra(int depois);
    void rodapeContinua(int folha);
    void quebra(double total);
    void observacao(const QString &texto);
    void adicionais();
    int pedacos(Pos inicio, const QString &t, const std::vector<int> &tamanhos, TFonte fonte);
    QString textoAdicionalFixo() const;
    void resumoIcms();
    void totais();
    int referencias();
    void inferior(double numero);
    void grava(const Impressa &r);

    // Forms whose items carry their batches.
    QString textoReferencias;              // "DEVOLUCAO REFERENTE NF(s): ..." (empty without a note)
    QHash<QString, QString> propriedade_;  // the customer's address columns the property replaces
    QString cliente(const QString &n) const { return propriedade_.contains(n) ? propriedade_.value(n) : s(n); }
    void referenciasLotes();
};

// The returns of the selection, and the statement of their referenced notes when the form lists them.
void Devolucao::abreCabecalho()
{
    if (L.linhaReferencias)
        refs = NovaConsulta(sqlNotasReferidas(L.tag, QStringLiteral("NS.NOTA_SAIDA, NS.DATA_EMISSAO")));
    bool propriedade = false;
    const double id = T ? T->propriedade_rural : 0;
    if (!L.propriedadeDaNota && !L.propriedadeReferida) {
        auto q = NovaConsulta(QStringLiteral("select %1nvl(endereco,'0') endereco, nvl(bairro,'0') bairro, nvl(cidade,'0') cidade, "
                                             "nvl(cep,'0') cep, nvl(uf,'0') uf, nvl(inscricao_produtor,'0') inscricao_produtor  "
                                             "from novra_coop.propriedade_rural\n where id_propriedade_rural  = :propriedade")
                                  .arg(marcada(L)));
        q->ParamByName(QStringLiteral("propriedade"))->SetAsFloat(id);
        q->Open();
        propriedade = !q->IsEmpty();
    }
    cab = NovaConsulta(sqlCabecalho(L, propriedade));
    if (propriedade)
        cab->ParamByName(QStringLiteral("propriedade"))->SetAsFloat(id);
    cab->Open();
}

// Whether the return is marked printed: never one printed or cancelled before, nor (by the form)
// one whose entry note is printed or cancelled. A form that numbers its returns allocates only for
// a return it writes back, so that no number goes on paper without being stored.
bool Devolucao::gravaDevolucao() const
{
    if (L.gravacao)
        return L.gravacao->grava(*cab);
    if (L.numeracao == Numeracao::N1)
        return !impressaOuCancelada(s(L.guardaNotaEntrada ? QStringLiteral("SITUACAO") : QStringLiteral("SITUACAO_DEVOLUCAO")));
    if (impressaOuCancelada(s(QStringLiteral("SITUACAO_DEVOLUCAO"))))
        return false;
    if (!L.guardaNotaEntrada)
        return true;
    const QString nota = s(QStringLiteral("SITUACAO"));
    return nota != QLatin1String("I") && (L.gravaNotaCancelada || nota != QLatin1String("C"));
}

// The number a return prints without a new one: that of its first print, else its entry note's.
double Devolucao::numeroImpresso() const
{
    if (L.numeracao != Numeracao::N1 && impressaOuCancelada(s(QStringLiteral("SITUACAO_DEVOLUCAO"))) && !c(QStringLiteral("NUMERO_IMPRESSO"))->IsNull())
        return d(QStringLiteral("NUMERO_IMPRESSO"));
    return d(QStringLiteral("NOTA_ENTRADA"));
}

// The next number of the return's company, under the numbering lock that the return's transaction
// holds until it is stored: the company's counter, or one above its series "6" NF notes and the
// numbers its returns were printed with.
double Devolucao::alocaNumero(bool trava)
{
    const double empresa = d(QStringLiteral("CODIGO_EMPRESA"));
    double n = ProximoNumeroFormulario(numeroTag(L), empresa, trava);
    if (L.numeracao == Numeracao::Serie6) {
        auto q = NovaConsulta(QStringLiteral(
            "SELECT MAX(nota_entrada)+1 numero_nota\n"
            "FROM (\n"
            "SELECT MAX(nota_entrada) nota_entrada\n"
            "FROM novra_mat.nota_entrada\n"
            "WHERE codigo_empresa = :codigo_empresa\n"
            "AND serie = '6'\n"
            "AND especie = 'NF'\n"
            "UNION ALL\n"
            "SELECT MAX(nota_saida) nota_entrada\n"
            "FROM novra_mat.nota_saida\n"
            "WHERE codigo_empresa = :codigo_empresa\n"
            "AND serie = '6'\n"
            "AND especie = 'NF'\n"
            "UNION ALL\n"
            "SELECT MAX(dc.numero_nota_entrada) nota_entrada\n"
            "FROM novra_ven.devolucao_cliente dc\n"
            "JOIN novra_mat.nota_entrada ne ON ne.sequencial_nota_entrada = dc.sequencial_nota_entrada\n"
            "WHERE ne.codigo_empresa = :codigo_empresa )"));
        q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(empresa);
        q->Open();
        if (q->FieldByName(QStringLiteral("numero_nota"))->IsNull()) {
            MessageBox(QStringLiteral("A empresa %1 não possui nota fiscal da série 6 para numerar a devolução.\n"
                                      "A nota de devolução não foi impressa.")
                           .arg(qint64(empresa)),
                       QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            Abort();
        }
        n = q->FieldByName(QStringLiteral("numero_nota"))->AsFloat();
    }
    return L.pulaMilhao ? PulaSeisZeros(n) : n;
}

void Devolucao::cabecalho(double numero)
{
    auto corte = [](const QString &t, int n) { return n ? t.left(n) : t; };
    ClienteImpresso cli{corte(s(QStringLiteral("RAZAO_SOCIAL_CLIENTE")), L.corteNome),
                        mascaraDocumento(s(QStringLiteral("TIPO_PESSOA")), s(QStringLiteral("CGC_CLIENTE"))),
                        cliente(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")), s(QStringLiteral("CODIGO_NATUREZA_OPERACAO")), cab.get()};
    if (L.ajusteCliente)
        L.ajusteCliente(cli);
    imp(L.marca, L.textoMarca);
    numeroEm(L.numero, numero);
    impF(L.natureza, s(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")).left(L.corteNatureza), L.fonteNatureza);
    impF(L.operacao, cli.operacao, L.fonteOperacao);
    impF(L.nome_, cli.nome, L.fonteCliente);
    imp(L.documento, cli.documento);
    imp(continuacao && L.emissaoContinuacao.linha ? L.emissaoContinuacao : L.emissao, data(c(QStringLiteral("DATA_EMISSAO"))));
    impF(L.endereco, corte(cliente(QStringLiteral("ENDERECO_CLIENTE")), L.corteEndereco), L.fonteCliente);
    impF(L.bairro, corte(cliente(QStringLiteral("BAIRRO_CLIENTE")), L.corteBairro), L.fonteCliente);
    const QString cep = cliente(QStringLiteral("CEP_CLIENTE"));
    imp(L.cep, continuacao && L.cepContinuacao ? cep.mid(0, 5) + QLatin1Char('-') + cep.mid(5, 3) : cep);
    // The entry date as text: the date, and after a blank its time of day when it has one.
    TField *ent = c(QStringLiteral("DATA_ENTRADA"));
    QString entrada = data(ent);
    if (!ent->IsNull() && ent->AsDateTime().time() != QTime(0, 0))
        entrada += ent->AsDateTime().time().toString(QStringLiteral(" HH:mm:ss"));
    imp(L.entrada, entrada.left(10));
    imp(L.horaDaEntrada, entrada.mid(10, 20));
    imp(L.horaAtual, continuacao ? entrada.mid(11, 8) : QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    imp(L.cidade, cliente(QStringLiteral("CIDADE_CLIENTE")));
    impF(L.fone, s(QStringLiteral("FONE_CLIENTE")), L.fonteCliente);
    imp(L.uf, cliente(QStringLiteral("UF_CLIENTE")));
    imp(L.inscricao, cli.inscricao);
    if (!L.semHora)
        imp(L.hora, s(QStringLiteral("HORA_ENTRADA")));
}

// The return's items and ICMS records, checked before anything of it is numbered or printed: a
// product without ICMS rule, or more rows than the form's areas hold, is refused.
void Devolucao::abreItens()
{
    if (L.linhasLotes)
        referenciasLotes();
    itens = NovaConsulta(L.linhasLotes ? sqlItensLotes(L, !textoReferencias.isEmpty())
                         : L.itensPedido ? sqlItensPedido(L)
                                         : sqlItens(L));
    itens->ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->SetAsFloat(d(QStringLiteral("ID_DEVOLUCAO_CLIENTE")));
    if (L.linhasLotes && !textoReferencias.isEmpty())
        itens->ParamByName(QStringLiteral("REFERENCIAS"))->SetAsString(textoReferencias);
    itens->Open();
    if (!L.itensPedido)
        confereRegras();
    resumoQ.reset();
    if (L.resumo.cabecalho.linha) {
        resumoQ = NovaConsulta(QStringLiteral("SELECT DISTINCT CODIGO_NATUREZA_OPERACAO, \n"
                                              "       BASE_CALCULO, \n"
                                              "       ALIQUOTA,   \n"
                                              "       IMPOSTO_CREDITADO, \n"
                                              "       SUBSTR(OBSERVACOES,1,20) OBSERVACAO \n"
                                              "  FROM NOVRA_MAT.TRIBUTACAO_ENTRADA \n"
                                              " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA \n"
                                              "   AND CODIGO_TIPO_IMPOSTO = 1 \n"
                                              "   AND CODIGO_TIPO_TRIBUTACAO = 3           "));
        resumoQ->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(d(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
        resumoQ->Open();
    }
    // Rows past the item area or the summary would print over the blocks below them.
    if ((L.limiteItens && itens->RecordCount() > L.limiteItens) || (resumoQ && L.resumo.limite && resumoQ->RecordCount() > L.resumo.limite)) {
        MessageBox(QStringLiteral("A nota possui mais itens que o permitido!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
}

void Devolucao::pagina(double numero)
{
    continuacao = false;
    numeroAtual = numero;
    cabecalho(numero);
    if (L.linhasLotes) {
        LinhasAbertas a{P, L, itens.get(), quebras, textoAdicionalFixo()};
        L.linhasLotes(a);
    } else {
        linhasDeItens(numero);
    }
    adicionais();
    pedacos({L.adicionalFixo.linha, L.adicionalFixo.coluna}, textoAdicionalFixo(), L.adicionalFixo.pedacos, L.fonteAdicionalFixo);
    // Checked once the rows and the additional data are on the page; the job is then dropped.
    if (L.capacidade && !L.folhas.porFolha && !L.folhas.porLinhas && contados > L.capacidade) {
        MessageBox(QStringLiteral("A nota possui mais itens que o permitido!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    if (L.registro.linha)
        imp(L.registro, sys::setting(L.chaveRegistro).toString().trimmed());
    totais();
    if (folhas > 1 && L.folhas.folha.linha)
        imp(L.folhas.folha, L.folhas.folhaFinal.arg(FormatFloat(QStringLiteral("00"), folhas), FormatFloat(QStringLiteral("00"), folhas)));
    const int depois = referencias();
    observacoesRegra(depois);
    resumoIcms();
    inferior(numero);
}

// The referenced notes' text of the return, by note number, and the address of the rural property
// of its first note in place of the customer's (each return its own).
void Devolucao::referenciasLotes()
{
    auto q = NovaConsulta(QStringLiteral(" SELECT %1NS.NOTA_SAIDA, NS.DATA_EMISSAO, NS.ID_PROPRIEDADE_RURAL \n"
                                         " FROM NOVRA_MAT.NOTA_SAIDA NS, \n"
                                         " NOVRA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN \n"
                                         " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE \n"
                                         " AND NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA \n"
                                         " ORDER BY NS.NOTA_SAIDA ")
                              .arg(marcada(L)));
    q->ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->SetAsFloat(d(QStringLiteral("ID_DEVOLUCAO_CLIENTE")));
    q->Open();
    textoReferencias.clear();
    propriedade_.clear();
    const double id = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->AsFloat();
    QStringList notas;
    for (; !q->Eof(); q->Next())
        notas << q->FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString();
    if (!notas.isEmpty())
        textoReferencias = QStringLiteral("DEVOLUCAO REFERENTE NF(s): ") + notas.join(QLatin1Char('/'));
    if (!L.propriedadeReferida)
        return;
    auto pr = NovaConsulta(QStringLiteral("select %1nome ||'-'|| nvl(endereco,'0') endereco, ' ' bairro, nvl(cidade,'0') cidade, nvl(cep,'0') cep, "
                                          "nvl(uf,'0') uf, nvl(inscricao_estadual,'0') inscricao_produtor  from novra_agr.propriedade_rural\n"
                                          " where id_propriedade_rural  = :propriedade")
                               .arg(marcada(L)));
    pr->ParamByName(QStringLiteral("propriedade"))->SetAsFloat(id);
    pr->Open();
    if (pr->IsEmpty())
        return;
    const char *const colunas[6][2] = {{"ENDERECO_CLIENTE", "endereco"}, {"BAIRRO_CLIENTE", "bairro"}, {"CIDADE_CLIENTE", "cidade"},
                                       {"CEP_CLIENTE", "cep"}, {"UF_CLIENTE", "uf"}, {"INSCRICAO_ESTADUAL_CLIENTE", "inscricao_produtor"}};
    for (const auto &c : colunas)
        propriedade_.insert(QLatin1String(c[0]), pr->FieldByName(QLatin1String(c[1]))->AsString());
}

// The return's observation that prints on the fixed lines (empty: none, or the form has none).
QString Devolucao::textoAdicionalFixo() const
{
    return L.adicionalFixo.linha ? JuntaLinhas(s(QStringLiteral("OBSERVACAO"))).trimmed() : QString();
}

// A text laid in pieces of these sizes, one a line from `inicio`; the line below its last piece.
int Devolucao::pedacos(Pos inicio, const QString &t, const std::vector<int> &tamanhos, TFonte fonte)
{
    int de = 0, l = inicio.linha;
    for (size_t k = 0; k < tamanhos.size() && de < t.size(); ++k, ++l) {
        impF(Pos{l, inicio.coluna}, t.mid(de, tamanhos[k]), fonte);
        de += tamanhos[k];
    }
    return l;
}

void Devolucao::resumoIcms()
{
    const ResumoIcms &r = L.resumo;
    if (!resumoQ)
        return;
    P->Imp(r.cabecalho.linha, r.cabecalho.coluna, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
    const QString moeda = QStringLiteral("#,###,##0.00");
    int l = r.cabecalho.linha;
    for (resumoQ->First(); !resumoQ->Eof(); resumoQ->Next()) {
        ++l;
        auto f = [this](const char *n) { return resumoQ->FieldByName(QString::fromLatin1(n)); };
        P->Imp(l, r.colunas[0], AlinhaDireita(f("CODIGO_NATUREZA_OPERACAO")->AsString(), 7));
        P->Imp(l, r.colunas[1], AlinhaDireita(FormatFloat(moeda, f("BASE_CALCULO")->AsFloat()), 12));
        P->Imp(l, r.colunas[2], AlinhaEsquerda(f("OBSERVACAO")->AsString(), 22));
        P->Imp(l, r.colunas[3], AlinhaDireita(FormatFloat(moeda, f("IMPOSTO_CREDITADO")->AsFloat()), 12));
        P->Imp(l, r.colunas[4], FormatFloat(QStringLiteral("##0.00"), f("ALIQUOTA")->AsFloat()));
    }
}

// A returned product without an ICMS rule for the note's destination and category would be left
// off the invoice without a word: the return is refused by name before anything of it is written.
void Devolucao::confereRegras()
{
    for (itens->First(); !itens->Eof(); itens->Next()) {
        if (i("ID_DEVOLUCAO_CLIENTE_ITEM")->AsFloat() == 0 || !i("ID_REGRA_ICMS")->IsNull())
            continue;
        const QString produto = i("CODIGO_PRODUTO")->IsNull() ? i("NOME_PRODUTO")->AsString()
                                                              : i("CODIGO_PRODUTO")->AsString() + QStringLiteral(" - ") + i("NOME_PRODUTO")->AsString();
        MessageBox(QStringLiteral("O produto %1 da nota de entrada %2 não possui regra de ICMS para o destino e a categoria da nota de saída.\n"
                                  "A nota de devolução não foi impressa.")
                       .arg(produto, s(QStringLiteral("NOTA_ENTRADA"))),
                   QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
}

void Devolucao::observacao(const QString &texto)
{
    QString t = TiraAcentos(texto);
    if (!t.contains(QLatin1Char('\r'))) {
        P->Imp(linha, L.cObs, t);
        return;
    }
    t.remove(QLatin1Char('\n'));
    const QStringList partes = t.split(QLatin1Char('\r'));
    for (int k = 0; k < partes.size(); ++k) {
        if (k > 0) {
            ++linha;
            if (L.folhas.porLinhas) {
                ++naFolhaLinhas;
                verificaQuebraPagina();
            }
        }
        P->Imp(linha, L.cObs, partes[k]);
    }
}

// The rows from the form's first item line. With continuation sheets, a full sheet ends with the
// running total carried forward and its foot, and the next opens with the header and, before its
// first row, the total brought forward (once there is one).
void Devolucao::linhasDeItens(double numero)
{
    const Continuacao &C = L.folhas;
    linha = L.linhaItens;
    contados = 0;
    // Rows, and the observation line of each row that has one.
    int linhas = 0, registros = 0;
    if (C.porFolha || C.porLinhas)
        for (itens->First(); !itens->Eof(); itens->Next(), ++registros)
            linhas += 1 + (L.cObsItem && !i("OBSERVACAO")->AsString().isEmpty() ? 1 : 0);
    const int contagem = C.folhasPorLinhas || !L.cObsItem ? linhas : registros;
    if (C.porLinhas) {
        quebras.inicia();
        naFolhaLinhas = processadas = 0;
        totalLinhas = linhas;
        transportadoLinhas = 0;
        const int n = int(JuntaLinhas(s(QStringLiteral("OBSERVACOES"))).trimmed().size());
        linhasAdicionais = (n + L.pedacoAdicional - 1) / L.pedacoAdicional;
        for (itens->First(); !itens->Eof(); itens->Next()) {
            ++linha;
            ++processadas;
            ++naFolhaLinhas;
            verificaQuebraPagina();
            linhaDeItem();
            if (!i("CODIGO_PRODUTO")->IsNull())
                transportadoLinhas += i("VALOR_TOTAL_PRODUTO")->AsFloat();
        }
        return;
    }
    auto acima = [](int a, int b) { return (a + b - 1) / b; };
    folhas = !C.porFolha || !contagem                      ? 0
             : !C.primeiraFolha                            ? acima(contagem, C.divisorFolhas)
             : contagem <= C.primeiraFolha                 ? 1
                                                           : 1 + acima(contagem - C.primeiraFolha, C.divisorFolhas);
    // Under the count of sheets, once it is used up no new sheet starts.
    quebras.inicia(C.limitaFolhas ? folhas : 0);
    double transportado = 0;
    int naFolha = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        ++linha;
        ++contados;
        if (quebras.retoma(linha, transportado))
            ++linha;
        ++naFolha;
        linhaDeItem();
        const QString obs = L.cObsItem ? i("OBSERVACAO")->AsString() : QString();
        if (!obs.isEmpty()) {
            ++linha;
            ++naFolha;
            P->Imp(linha, L.cObsItem, JuntaLinhas(obs).left(L.pedacoObsItem));
        }
        transportado += i("VALOR_TOTAL_PRODUTO")->AsFloat();
        if (!C.porFolha || naFolha < C.porFolha - (C.descontaTransporte && quebras.transportou() ? 1 : 0))
            continue;
        if (C.quebraNoUltimo ? contagem <= C.divisorFolhas : contados >= registros)
            continue;
        quebra(transportado);
        naFolha = 0;
    }
    // The return's observation keeps its lines of the last sheet.
    if (L.adicionalFixoLivre && C.porFolha && contados && !textoAdicionalFixo().isEmpty() && linha >= L.adicionalFixo.linha)
        quebra(transportado);
}

void Devolucao::linhaDeItem()
{
    if (L.itensPedido) {
        linhaDeItemPedido();
        return;
    }
    if (!i("CODIGO_PRODUTO")->IsNull()) {
        const bool kg = i("CODIGO_UNIDADE_MEDIDA")->AsString() == QLatin1String("KG");
        const QString quantidade = FormatFloat(L.formatoQtd, i("QUANTIDADE")->AsFloat());
        impI(L.cCod, AlinhaDireita(FormatFloat(L.formatoCodigo, i("CODIGO_PRODUTO")->AsFloat()), L.largCodigo));
        QString descricao = i("DESCRICAO_PRODUTO")->AsString().left(L.corteDescricao);
        if (L.descricaoQuantidadeKg && kg)
            descricao += QStringLiteral(" - ") + quantidade;
        impI(L.cDesc, descricao);
        // A row in 'KG' shows its weight where the others show their quantity, if any.
        if (L.cPesoKg && kg)
            impI(L.cPesoKg, AlinhaDireita(FormatFloat(QStringLiteral("#,###,###.000"), i("PESO")->AsFloat()), 12));
        else if (L.cQtd && (!L.cPesoKg || i("QUANTIDADE")->AsFloat() != 0))
            impI(L.cQtd, AlinhaDireita(quantidade, L.largQtd));
        if (L.cClas)
            impI(L.cClas, i("CLASSIFICACAO_FISCAL")->AsString().left(5));
        impI(L.cCst, i("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
        impI(L.cUn, i("CODIGO_UNIDADE_MEDIDA")->AsString().left(3));
        if (L.cPeso)
            impI(L.cPeso, AlinhaDireita(FormatFloat(QStringLiteral("#,###,###.000"), i("PESO")->AsFloat()), L.largPeso));
        impI(L.cUnit, AlinhaDireita(valor(i("VALOR_UNITARIO")->AsFloat()), 10));
        impI(L.cTotal, AlinhaDireita(valor(i("VALOR_TOTAL_PRODUTO")->AsFloat()), L.largTotal));
        impI(L.cAliq, aliquota(i("ALIQUOTA_ICMS"), L.formatoAliquota, L.largAliquota));
        if (L.cAliqIpi)
            impI(L.cAliqIpi, aliquota(i("ALIQUOTA_IPI"), QStringLiteral("#0"), L.largAliquotaIpi));
        if (L.cValorIpi)
            impI(L.cValorIpi, AlinhaDireita(FormatFloat(L.formatoValorIpi, i("VALOR_IPI")->AsFloat()), L.largValorIpi));
    } else if (i("OBSERVACAO")->IsNull()) {
        impI(L.cDescDesconto, i("DESCRICAO_PRODUTO")->AsString().left(40));
        if (i("VALOR_DESCONTO")->AsFloat() > 0)
            impI(L.cValorDesconto, AlinhaDireita(FormatFloat(QStringLiteral("#,0.00;0"), i("VALOR_DESCONTO")->AsFloat()), 10));
    } else {
        observacao(i("OBSERVACAO")->AsString());
    }
}

// A rate in its format, or with the percent sign right-aligned in `largura` (the sign alone
// for a rate with no value).
QString Devolucao::aliquota(TField *f, const QString &formato, int largura) const
{
    if (!largura)
        return FormatFloat(formato, f->AsFloat());
    return AlinhaDireita(f->IsNull() ? QStringLiteral("%") : FormatFloat(QStringLiteral("0"), f->AsFloat()) + QLatin1Char('%'), largura);
}

void Devolucao::linhaDeItemPedido()
{
    const QString un = i("CODIGO_UNIDADE_MEDIDA")->AsString();
    const bool kg = un == QLatin1String("KG");
    const bool produto = !i("CODIGO_PRODUTO")->IsNull();
    if (produto) {
        impI(L.cCod, AlinhaDireita(FormatFloat(L.formatoCodigo, i("CODIGO_PRODUTO")->AsFloat()), L.largCodigo));
        const QString desc = i("DESCRICAO_PRODUTO")->AsString();
        impI(L.cDesc, L.pesoOuQuantidade && kg ? desc.left(20) + QStringLiteral(" - ") + FormatFloat(QStringLiteral("00#.###"), i("QUANTIDADE")->AsFloat())
                                               : desc.left(27));
    } else {
        impI(L.cDescDesconto, i("DESCRICAO_PRODUTO")->AsString().left(50));
    }
    impI(L.cNatureza, i("CODIGO_NATUREZA_OPERACAO")->AsString().left(25));
    impI(L.cClas, i("CLASSIFICACAO_FISCAL")->AsString().left(4));
    impI(L.cCst, i("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
    impI(L.cUn, un.left(2));
    if (!produto) {
        if (!i("VALOR_TOTAL_PRODUTO")->IsNull())
            impI(L.cValorDesconto, AlinhaDireita(valor(i("VALOR_TOTAL_PRODUTO")->AsFloat()), 10));
        return;
    }
    const QString formato = QStringLiteral("##,###.000");
    if (L.pesoOuQuantidade) {
        impI(L.cPeso, AlinhaDireita(FormatFloat(formato, (kg ? i("PESO") : i("QUANTIDADE"))->AsFloat()), 12));
    } else {
        impI(L.cPeso, AlinhaDireita(FormatFloat(formato, i("PESO")->AsFloat()), 12));
        impI(L.cQtd, AlinhaDireita(FormatFloat(formato, i("QUANTIDADE")->AsFloat()), 12));
    }
    impI(L.cUnit, AlinhaDireita(valor(i("VALOR_UNITARIO")->AsFloat()), 9));
    impI(L.cTotal, AlinhaDireita(valor(i("VALOR_TOTAL_PRODUTO")->AsFloat()), 10));
    // A customer of the free-trade zone pays no ICMS: no rate.
    if (s(QStringLiteral("SUFRAMA")).trimmed().isEmpty())
        impI(L.cAliq, FormatFloat(QStringLiteral("#0"), i("ALIQUOTA_ICMS")->AsFloat()));
}

// Before each item line of a line-counted sheet: a full sheet, or a last row whose additional data
// would not fit beside it, goes on to the next sheet.
void Devolucao::verificaQuebraPagina()
{
    const Continuacao &C = L.folhas;
    const bool cheia = naFolhaLinhas > C.porLinhas;
    if (!cheia && !(processadas == totalLinhas && naFolhaLinhas + linhasAdicionais > C.porLinhas))
        return;
    quebras.quebra(linha, transportadoLinhas);
    linha = C.linhaRetomada + 1;
    quebras.retoma(linha, transportadoLinhas);
    naFolhaLinhas = 2;
    ++linha;
}

// The foot of a sheet that goes on, below its carried-forward line and fills: the folio, the stub,
// the registration text and the number.
void Devolucao::rodapeContinua(int folha)
{
    const Continuacao &C = L.folhas;
    if (C.folha.linha)
        imp(C.folha, C.folhaContinua.arg(FormatFloat(QStringLiteral("00"), folha), FormatFloat(QStringLiteral("00"), folhas)));
    canhoto();
    if (L.registro.linha)
        imp(L.registro, sys::setting(L.chaveRegistro).toString().trimmed());
    numeroEm(L.numeroContinuacao.linha ? L.numeroContinuacao : L.numeroInferior, numeroAtual);
}

// A full sheet ends on the line below its last row; a later sheet's rows start below the line the
// form names.
void Devolucao::quebra(double total)
{
    ++linha;
    if (quebras.quebra(linha, total))
        linha = L.folhas.linhaRetomada;
}

void Devolucao::adicionais()
{
    // On line-counted sheets the pieces follow the last row: a return without rows has none.
    if (!L.cAdicional || (L.folhas.porLinhas && !totalLinhas))
        return;
    if (!L.adicionalSemLinha)
        ++linha;
    QString t = JuntaLinhas(s(QStringLiteral("OBSERVACOES"))).trimmed();
    while (!t.isEmpty()) {
        ++linha;
        ++contados;
        // A piece that does not fit goes on to the next sheet, never over the totals.
        if (L.folhas.porLinhas && ++naFolhaLinhas > L.folhas.porLinhas)
            verificaQuebraPagina();
        P->Imp(linha, L.cAdicional, t.left(L.pedacoAdicional));
        t = t.mid(L.pedacoAdicional);
    }
}

void Devolucao::totais()
{
    const QString zero = QStringLiteral("0,00");
    const QString t1[5] = {valor(d(QStringLiteral("BASE_ICMS"))), valor(d(QStringLiteral("IMPOSTO_ICMS"))),
                           L.semSubstituicao ? zero : valor(d(QStringLiteral("BASE_ICMS_SUBSTITUICAO"))),
                           L.semSubstituicao ? zero : valor(d(QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO"))), valor(d(QStringLiteral("TOTAL_PRODUTOS")))};
    const QString t2[5] = {valor(d(QStringLiteral("FRETE"))), zero, L.semDespesas ? zero : valor(d(QStringLiteral("DESPESAS_ACESSORIAS"))),
                           L.ipiZero ? zero : valor(d(QStringLiteral("VALOR_TOTAL_IPI"))), valor(d(QStringLiteral("VALOR_TOTAL")))};
    auto alinhado = [this](const QString &t, int largura) {
        const int l = largura ? largura : L.larguraTotais;
        return l ? AlinhaDireita(t, l) : t;
    };
    for (size_t k = 0; k < 5; ++k) {
        if (L.tCol1[k])
            P->Imp(L.linhaTotais1, L.tCol1[k], alinhado(t1[k], L.largTotais1[k]));
        if (L.tCol2[k])
            P->Imp(L.linhaTotais2, L.tCol2[k], alinhado(t2[k], L.largTotais2[k]));
    }
    imp(L.transp, s(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")));
    imp(L.tipoFrete, s(QStringLiteral("TIPO_FRETE")));
    impF(L.placa, s(QStringLiteral("PLACA_VEICULO")), L.fontePlaca);
    const QString cgc = s(QStringLiteral("CGC_TRANSPORTADORA"));
    // No carrier, or a number without a digit, prints as stored instead of failing the run.
    TransporteImpresso t{cgc, cgc != QLatin1String(".") && cgc.contains(QRegularExpression(QStringLiteral("[0-9]"))),
                         AlinhaDireita(FormatFloat(L.formatoPeso, d(QStringLiteral("PESO_BRUTO"))), L.largPesoVolumes), cab.get()};
    if (L.ajusteTransporte)
        L.ajusteTransporte(t);
    imp(L.cgcTransp, t.documento);
    imp(L.endTransp, s(QStringLiteral("ENDERECO_TRANSPORTADORA")));
    imp(L.cidTransp, s(QStringLiteral("CIDADE_TRANSPORTADORA")));
    imp(L.ufTransp, s(QStringLiteral("UF_TRANSPORTADORA")));
    imp(L.ieTransp, s(QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")));
    imp(L.volumes, s(QStringLiteral("QUANTIDADE_VOLUMES")));
    imp(L.especie, s(QStringLiteral("ESPECIE_VOLUMES")));
    if (!t.pesoBruto.isEmpty())
        imp(L.bruto, t.pesoBruto);
    imp(L.liquido, AlinhaDireita(FormatFloat(L.formatoPeso, d(QStringLiteral("PESO_LIQUIDO"))), L.largPesoVolumes));
    if (L.marcaVolumes.linha)
        imp(L.marcaVolumes, sys::setting(L.chaveMarcaVolumes).toString().trimmed());
}

// The line after the block's last printed line (the heading's line when nothing printed).
int Devolucao::referencias()
{
    if (!L.linhaReferencias)
        return 0;
    refs->Close();
    refs->ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->SetAsFloat(d(QStringLiteral("ID_DEVOLUCAO_CLIENTE")));
    refs->Open();
    if (refs->IsEmpty())
        return L.linhaReferencias;
    P->Imp(L.linhaReferencias, L.cReferencias, QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
    refs->First();
    int l = L.linhaReferencias + 1;
    for (; l <= L.ultimaReferencia && !refs->Eof(); ++l, refs->Next())
        P->Imp(l, L.cReferencias,
               QStringLiteral("NOTA FISCAL Nro. ") + refs->FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString() + QStringLiteral(" EMITIDA EM: ") +
                   data(refs->FieldByName(QStringLiteral("DATA_EMISSAO"))));
    return l;
}

// Printed only when the products total differs from the ICMS base: 70 characters a line, three
// lines of each text at most, from the line below `depois`.
void Devolucao::observacoesRegra(int depois)
{
    if (!L.cObservacoesRegra || d(QStringLiteral("TOTAL_PRODUTOS")) == d(QStringLiteral("BASE_ICMS")))
        return;
    itens->First();
    const double nota = itens->Eof() || i("SEQUENCIAL_NOTA_SAIDA")->IsNull() ? 0 : i("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
    auto q = NovaConsulta(sqlObservacoesRegra());
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(nota);
    q->Open();
    // Carriage returns are left out before texts are told apart.
    QStringList textos;
    for (; !q->Eof(); q->Next()) {
        const QString t = q->Fields(0)->AsString().remove(QLatin1Char('\r'));
        if (!textos.contains(t))
            textos << t;
    }
    int l = depois + 1;
    for (const QString &t : textos)
        l = pedacos({l, L.cObservacoesRegra}, JuntaLinhas(t), {70, 70, 70}, TFonte::comp17);
}

void Devolucao::canhoto()
{
    imp(L.clienteRodape, (QStringLiteral("Cliente: ") + s(QStringLiteral("RAZAO_SOCIAL_CLIENTE"))).left(60));
    imp(L.valorRodape, QStringLiteral("Valor Total: ") + valor(d(QStringLiteral("VALOR_TOTAL"))));
    if (L.postoFiscal.linha)
        imp(L.postoFiscal, QStringLiteral("CODIGO DO POSTO FISCAL: ") + sys::setting(L.chavePostoFiscal).toString().trimmed());
    impF(L.canhotoNome, s(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).left(60), TFonte::comp17);
    imp(L.canhotoValor, AlinhaDireita(FormatFloat(QStringLiteral("#0.00"), d(QStringLiteral("VALOR_TOTAL"))), 10));
}

void Devolucao::inferior(double numero)
{
    canhoto();
    numeroEm(L.numeroInferior, numero);
    if (L.numeroFinal.linha)
        imp(L.numeroFinal, FormatFloat(QStringLiteral("000000"), numero));
    if (!L.linhaListaInferior)
        return;
    int l = L.linhaListaInferior;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        ++l;
        if (i("CODIGO_PRODUTO")->IsNull())
            continue;
        P->Imp(l, L.lCod, AlinhaDireita(FormatFloat(QStringLiteral("#######"), i("CODIGO_PRODUTO")->AsFloat()), 7));
        P->Imp(l, L.lDesc, i("DESCRICAO_PRODUTO")->AsString().left(40));
        P->Imp(l, L.lPeso, AlinhaDireita(FormatFloat(QStringLiteral("#,###,###.000"), i("PESO")->AsFloat()), 7));
        P->Imp(l, L.lUnit, AlinhaDireita(valor(i("VALOR_UNITARIO")->AsFloat()), 10));
        P->Imp(l, L.lTotal, AlinhaDireita(valor(i("VALOR_TOTAL_PRODUTO")->AsFloat()), 10));
    }
}

void Devolucao::grava(const Impressa &r)
{
    if (L.gravacao) {
        L.gravacao->escreve(r.id);
        return;
    }
    auto w = NovaConsulta(QStringLiteral(" UPDATE %1NOVRA_VEN.DEVOLUCAO_CLIENTE  \n"
                                         "         SET SITUACAO = 'I', \n"
                                         "             NUMERO_NOTA_ENTRADA = :nota \n"
                                         "   WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE")
                              .arg(marcada(L)));
    w->ParamByName(QStringLiteral("nota"))->SetAsFloat(r.numero);
    w->ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->SetAsFloat(r.id);
    w->ExecSQL();
    GravaSequenciaFormulario(numeroTag(L), r.empresa, r.numero);
}

// Each return in a job and a unit of work of its own (the run's numbered job): its number, its
// pages and its write-back; the returns before a failing one keep their paper and their number.
void Devolucao::executaNumerada(const std::vector<double> &ids)
{
    TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    {
        TWaitCursor espera;
        abreCabecalho();
    }
    // The set-up dialog once, before anything is numbered: a cancel prints and writes nothing.
    // Each return's job then goes where it said (a file takes them one after the other).
    const bool comSetup = pedeSetup();
    if (comSetup && !AbreTrabalho(P, true))
        return;
    for (cab->First(); !cab->Eof(); cab->Next()) {
        const double id = d(QStringLiteral("ID_DEVOLUCAO_CLIENTE"));
        if (!ids.empty() && std::find(ids.begin(), ids.end(), id) == ids.end())
            continue;
        // A return of kind 'T' keeps its entry note's number; the batch movements of a return not
        // yet printed (nor cancelled) take the number it prints.
        const bool tipoT = L.tipoTSemNumero && s(QStringLiteral("TIPO_NOTA")) == QLatin1String("T");
        const bool grava_ = gravaDevolucao() && !tipoT;
        const bool marca = L.marcaLotes && !impressaOuCancelada(s(QStringLiteral("SITUACAO_DEVOLUCAO")));
        const double empresa = d(QStringLiteral("CODIGO_EMPRESA"));
        TrabalhoNumerado trabalho(P, db, QStringLiteral("nota_devolucao_numerada"), QStringLiteral("a devolução"));
        double numero = 0;
        bool aloca = false;
        {
            TWaitCursor espera;
            abreItens();
            const QVariant controla = ValorConfiguracao(QStringLiteral("controla_formulario"));
            aloca = grava_ && (L.numeracao == Numeracao::Sempre || (!controla.isNull() && controla.toDouble() == 0));
            numero = trabalho.numera(grava_ || marca, aloca, [this](bool trava) { return alocaNumero(trava); }, numeroImpresso(), empresa);
            AbreSeguinte(P, comSetup);
        }
        EntregaTrabalho(P, [&] {
            pagina(numero);
            return true;
        });
        trabalho.conclui([&] {
            // The batch forms store a number only when they allocated it.
            if (grava_ && (aloca || !L.marcaLotes))
                grava(Impressa{id, numero, empresa});
            if (marca)
                L.marcaLotes(marcada(L), id, numero);
        });
    }
}

void Devolucao::executa(const std::vector<double> &ids)
{
    PreparaPagina(P, PaginaTexto{L.linhas, L.colunas, L.lpp, L.fonte, L.spooler, L.preview ? std::optional<bool>(true) : std::nullopt});
    if (L.numeracao != Numeracao::N1) {
        executaNumerada(ids);
        return;
    }
    // A cancel drops the document: nothing printed, nothing written.
    if (!AbreTrabalho(P, pedeSetup()))
        return;
    const bool enviado = EntregaTrabalho(P, [&] {
        abreCabecalho();
        bool primeira = true;
        for (cab->First(); !cab->Eof(); cab->Next()) {
            const double id = d(QStringLiteral("ID_DEVOLUCAO_CLIENTE"));
            if (!ids.empty() && std::find(ids.begin(), ids.end(), id) == ids.end())
                continue;
            if (!primeira)
                P->Novapagina();
            primeira = false;
            abreItens();
            const double numero = numeroImpresso();
            pagina(numero);
            if (gravaDevolucao())
                impressas.push_back(Impressa{id, numero, d(QStringLiteral("CODIGO_EMPRESA"))});
        }
        // Nothing to print: no blank form is fed through the printer.
        return !primeira;
    });
    // The returns of the job marked printed with their numbers, and the company's counter raised
    // to them, together or not at all.
    if (enviado)
        GravaSeEnviado(P, cab->database(), QStringLiteral("nota_devolucao"), [this] {
            for (const Impressa &r : impressas)
                grava(r);
        });
}

// The plant form of each return, in the order of the selection; returns of one form go in one job.
void despacha(TF_Devolucao_Nota_Saida *tela, TRDprint *p, const FormularioDevolucao &form)
{
    std::vector<FormularioDevolucao> formularios;
    std::vector<std::vector<double>> grupos;
    {
        auto q = NovaConsulta(QStringLiteral("select numero from novra.clausula_in where chave = 0 order by numero"));
        for (q->Open(); !q->Eof(); q->Next()) {
            const double id = q->Fields(0)->AsFloat();
            int empresa = 0;
            try {
                empresa = EmpresaDevolucao(id, form.tagEmpresa);
            } catch (const Exception &) {
                if (!form.avisaEmpresa)
                    throw;
                MessageBox(QStringLiteral("Nota Fiscal não encontrada para impressão."), QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
            }
            FormularioDevolucao destino;
            if (!form.planta(empresa, destino))
                destino = form;
            size_t k = 0;
            while (k < formularios.size() && formularios[k].nome != destino.nome)
                ++k;
            if (k == formularios.size()) {
                formularios.push_back(destino);
                grupos.emplace_back();
            }
            grupos[k].push_back(id);
        }
    }
    for (size_t k = 0; k < formularios.size(); ++k)
        Devolucao(tela, p, formularios[k]).executa(grupos[k]);
}

}  // namespace

void PreencheEnderecoVolumes(Continuacao &c, const FillsEnderecoVolumes &e)
{
    Preenche(c, e.linha, QString(16, QLatin1Char('*')), {e.endereco, e.cidade});
    Preenche(c, e.linha, QStringLiteral("***"), {e.uf});
    Preenche(c, e.linha, QStringLiteral("*********"), {e.inscricao});
    Preenche(c, e.linha + 2, QStringLiteral("***"), {e.volumes});
    Preenche(c, e.linha + 2, QStringLiteral("*****"), {e.especie});
    Preenche(c, e.linha + 2, QStringLiteral("*******"), {e.bruto, e.liquido});
}

void PreencheTransporte(Continuacao &c, const FillsTransportador &t, const FillsEnderecoVolumes &e)
{
    Preenche(c, t.linha, QString(16, QLatin1Char('*')), {t.nome});
    Preenche(c, t.linha, QStringLiteral("**"), {t.frete});
    Preenche(c, t.linha, QStringLiteral("********"), {t.placa, t.documento});
    PreencheEnderecoVolumes(c, e);
}

int EmpresaDevolucao(double idDevolucao, const QString &tag)
{
    auto q = NovaConsulta(sqlNotasReferidas(tag, QStringLiteral("codigo_empresa")));
    q->ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->SetAsFloat(idDevolucao);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

void ImprimeNotasDevolucao(void *tela, TRDprint *impressora, const FormularioDevolucao &form)
{
    auto *T = static_cast<TF_Devolucao_Nota_Saida *>(tela);
    if ((form.preparo == Preparo::S4 || form.preparo == Preparo::S4S1) && (!F_Devolucao_Nota_Saida || !F_Devolucao_Nota_Saida->PrintDialog1->Execute()))
        return;
    if (form.planta) {
        despacha(T, impressora, form);
        return;
    }
    Devolucao(T, impressora, form).executa({});
}

}  // namespace layout
