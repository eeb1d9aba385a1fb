// The billing workspace's checks of a load list, a client, a company or a carrier, which the
// billing run, the load-list building and the detail form ask before they act.
#include "billing/U_Faturamento.h"
#include "db/DatabaseError.h"
#include "framework/U_Login_Confirmacao.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <memory>

namespace {

// Fifteen significant digits write a sequence number in full: 1234567 stays "1234567", where the
// default six digits would give "1.23457e+06".
QString textoNumero(double v) { return QString::number(v, 'g', 15); }

}  // namespace

// ---- retained ICMS-ST --------------------------------------------------------------------------

int TF_Faturamento::UtilizaICMSSTRet(double romaneio)
{
    // Each order item is matched to an ICMS group entry by the product's group, the order's
    // category and the region of the client's state, with situation '060'. The joins are inner, so
    // an item whose client state or group entry is missing drops out and is not counted; a load
    // list without matches gives 0.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 4405*/ IP.SEQUENCIAL_ITEM_PEDIDO, IG.CALCULA_ICMSST_RETIDO_ANT\n"
        "  FROM NOVRA_VEN.ITEM_PEDIDO IP\n"
        "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
        "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  JOIN NOVRA_MAT.ESTADO UF ON UF.UF = C.UF\n"
        "  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
        "                                   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "                                   AND IG.DESTINO = UF.CODIGO_REGIAO_UF\n"
        "                                   AND IG.CODIGO_SITUACAO_TRIBUTARIA = '060'\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    q->Open();
    int n = 0;
    while (!q->Eof()) {
        if (q->FieldByName(QStringLiteral("CALCULA_ICMSST_RETIDO_ANT"))->AsInteger() == 1)
            ++n;
        q->Next();
    }
    return n;
}

bool TF_Faturamento::VerificaICMSRetido(double romaneio)
{
    // The stock is looked for in the company chosen in the company box, whatever the load list's.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 4405*/ IP.SEQUENCIAL_PRODUTO, SUM(IP.QUANTIDADE) QUANTIDADE\n"
        "  FROM NOVRA_VEN.ITEM_PEDIDO IP\n"
        "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        " GROUP BY IP.SEQUENCIAL_PRODUTO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    q->Open();
    const double empresa = EmpresaSelecionada();
    // Stops at the first product that falls short, and a load list without items passes. The
    // quantities arrive summed per product, so items of 60 and 50 of one product are tested as
    // 110; one by one both would pass against 100.
    for (; !q->Eof(); q->Next()) {
        // Entry notes are kept by material, so the product is first turned into its material.
        const double material = RetornaMaterial(q->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat());
        if (!ExisteQtdSuficiente(q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), material, empresa))
            return false;
    }
    return true;
}

bool TF_Faturamento::ExisteQtdSuficiente(double quantidade, double material, double codigoEmpresa)
{
    // Adds up what entered the company on entry notes for this material, counting only lines with
    // a positive retained ST value, base and quantity. SUM without GROUP BY returns one row even
    // when nothing matches, and NVL makes it 0, so the field can be read without testing for an
    // empty result.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 4405*/ NVL(SUM(IE.QUANTIDADE), 0) QUANTIDADE\n"
        "  FROM NOVRA_MAT.ITEM_ENTRADA IE\n"
        "  JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = IE.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE NE.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND IE.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
        "   AND IE.VALOR_ICMS_ST_RETIDO > 0\n"
        "   AND IE.BASE_CALCULO_ICMS_ST_RETIDO > 0\n"
        "   AND IE.QUANTIDADE > 0"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(codigoEmpresa);
    q->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(material);
    q->Open();
    return q->Fields(0)->AsFloat() >= quantidade;
}

void TF_Faturamento::GeraLogNovra(double romaneio)
{
    const QVariant ativa = ValorConfiguracao(QStringLiteral("ativa_log_auditoria"));
    // A null setting ends here too, so the log is written only when the setting is present and
    // equal to 0.
    if (ativa.isNull() || ativa.toDouble() != 0)
        return;  // 0, not 1, switches the audit log on
    Q_Log_Novra->Close();
    Q_Log_Novra->ParamByName(QStringLiteral("FORM"))->SetAsString(QStringLiteral("F_Faturamento"));
    Q_Log_Novra->ParamByName(QStringLiteral("ACTION"))->SetAsString(QStringLiteral("Insert"));
    Q_Log_Novra->ParamByName(QStringLiteral("OBSERVACAO"))
        ->SetAsString(QStringLiteral("SEQUENCIAL_ROMANEIO ") + textoNumero(romaneio)
                      + QStringLiteral(" - ICMS-ST Retido Anteriormente não foi gerado para alguns itens porque não foi encontrado "
                                       "quantidade suficiente de alguns produtos nas Notas de Entrada."));
    // These three columns have nothing to say for this entry. An empty QVariant carries no type of
    // its own, so the parameter is declared as text before it is given the null.
    for (const char *nulo : {"CAMPO", "VALOR_ANTERIOR", "VALOR_ATUAL"}) {
        TParam *p = Q_Log_Novra->ParamByName(QString::fromLatin1(nulo));
        p->DataType = TFieldType::String;
        p->SetValue(QVariant());
    }
    Q_Log_Novra->ExecSQL();
}

// ---- debtor client -----------------------------------------------------------------------------

bool TF_Faturamento::VerificaClienteDevedor(double codigoEmpresa, double cliente)
{
    // The last two arguments are fields of the form, not derived from the client, so they must
    // already hold the values of the load list being checked when this is called.
    return VerificaClienteDevedorRomaneio(codigoEmpresa, cliente, usuarioInclusaoRomaneio, dataInclusaoRomaneio);
}

// ---- freight modality, slaughter transfer, freight to the client -------------------------------

bool TF_Faturamento::ValidaModalidadeFreteRomaneio(double romaneio)
{
    // With the parameter at 0 the check is off and mixed modalities pass without a query.
    if (parametroInteiro(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO")) == 0)
        return true;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ P.CODIGO_MODALIDADE_FRETE FROM NOVRA_VEN.PEDIDO P\n"
                                     " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                                     " GROUP BY P.CODIGO_MODALIDADE_FRETE"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    q->Open();
    // GROUP BY gives one row for each distinct modality, and orders without one form a group of
    // their own. Modality 1 on one order and null on another are therefore 2 rows and refused; a
    // load list without orders gives no row and passes.
    if (q->RecordCount() > 1) {
        MessageBox(QStringLiteral("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete diferentes. Verifique!"),
                   QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

bool TF_Faturamento::RomaneioOrdemTransferenciaAbate(double romaneio)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ COUNT(*) QTD FROM novra_pcp.ordem_transferencia WHERE transf_romaneio = :ROMANEIO"));
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    q->Open();
    // True means the load list is tied to a transfer order, and the user has been told by then, so
    // a caller only has to stop.
    if (q->Fields(0)->AsInteger() == 0)
        return false;
    MessageBox(QStringLiteral("Operação Não Permitida, Romaneio Fechado Automaticamente através do processo Ordem de Transferência Abate"),
               QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    return true;
}

bool TF_Faturamento::cobrarFreteCliente(double romaneio)
{
    // One order with a charge above 0 is enough for the whole load list, even if its other orders
    // have none. A null answer means no order met the condition.
    const QVariant v = BuscaValor(QStringLiteral("NOVRA_VEN.PEDIDO"), QStringLiteral("COBRAR_FRETE_VENDA"),
                                  QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("COBRAR_FRETE_VENDA > 0"), romaneio);
    return !v.isNull() && v.toDouble() > 0;
}

// ---- carriers ----------------------------------------------------------------------------------

bool TF_Faturamento::UtilizaMDFeAutomatico(double codigoEmpresa)
{
    // Several carriers may share the company's CNPJ; the ORDER BY makes the one with the lowest
    // sequence decide, as only the first row is read. A company without a carrier row gives false.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ NVL(T.GERA_MDFE_AUTOMATICO, 0) GERA_MDFE_AUTOMATICO\n"
                                     "  FROM NOVRA_VEN.TRANSPORTADORA T\n"
                                     "  JOIN NOVRA_FIS.EMPRESA E ON E.CNPJ = T.CGC\n"
                                     " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                     " ORDER BY T.SEQUENCIAL_TRANSPORTADORA"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(codigoEmpresa);
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

bool TF_Faturamento::TransportadoraTerceira(double transportadora)
{
    // A carrier counts as third-party when no row of EMPRESA has its number, both passed through
    // SO_NUMERO before comparing. A sequence that matches no carrier counts 0 and gives false.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ COUNT(*) QTD FROM NOVRA_VEN.TRANSPORTADORA T\n"
                                     " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA\n"
                                     "   AND NOT EXISTS (SELECT 1 FROM NOVRA_FIS.EMPRESA E\n"
                                     "                    WHERE NOVRA.SO_NUMERO(E.CNPJ) = NOVRA.SO_NUMERO(T.CGC))"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsFloat(transportadora);
    q->Open();
    const bool terceira = q->Fields(0)->AsInteger() > 0;
    const QVariant gera = BuscaValor(QStringLiteral("NOVRA_VEN.TRANSPORTADORA"), QStringLiteral("GERAR_CONHECIMENTO_TRANSPORTE"),
                                     QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QString(), transportadora);
    // Besides its answer the method refreshes this form field for the carrier asked about,
    // whatever the answer is, with null stored as 0. Calling it for another carrier replaces the
    // value.
    transp_conhecimento_tr = gera.isNull() ? 0 : gera.toDouble();
    return terceira;
}
