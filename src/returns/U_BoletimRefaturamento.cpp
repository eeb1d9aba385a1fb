/*
 * Ties a re-invoiced order to a return bulletin and to a load, and can undo that.
 * GeraRomaneioRefaturamento reuses the bulletin's open load or creates one from the transport data
 * of the original load, then links order, bulletin and load and updates the order.
 * DesfazPedidoRefaturamento removes the links, items and order in one unit of work, then refreshes
 * the caller's TRefaturamento from the bulletin. Steps depend on earlier ones through the load
 * number, where 0 means none was found.
 */
#include "returns/U_BoletimRefaturamento.h"

#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "db/Database.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"

namespace {

// Values are bound by name, so a name that occurs several times in the SQL, such as :PEDIDO, needs
// one entry in the map. The query comes back unopened, for the caller to open or execute.
std::unique_ptr<TQuery> consulta(const QString &sql, const QVariantMap &binds)
{
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    return q;
}

void executa(const QString &sql, const QVariantMap &binds) { consulta(sql, binds)->ExecSQL(); }

// Never returns, so a catch block that ends with it cannot fall through to the next step. The
// cause's text is appended to the heading.
[[noreturn]] void falha(const QString &inicio, const std::exception &e)
{
    throw EDatabaseError(inicio + QStringLiteral(" \r") + QString::fromUtf8(e.what()));
}

// A null dataset or an absent field gives an empty QVariant instead of an error, and that empty
// value is then what gets bound.
QVariant doPedido(TDataSet *q, const char *campo)
{
    TField *f = q ? q->FindField(QString::fromLatin1(campo)) : nullptr;
    return f ? f->Value() : QVariant();
}

}  // namespace

namespace refaturamento {

// "ABC1234" becomes "ABC 1234". Outer blanks are ignored when counting, but a plate that is not
// seven characters long comes back exactly as given, so "ABC 1234" is not split twice.
QString PlacaComEspaco(const QString &placa)
{
    const QString p = placa.trimmed();
    return p.size() == 7 ? p.left(3) + QLatin1Char(' ') + p.mid(3, 4) : placa;
}

// A link counts as open unless its order has SITUACAO 'F' or an outgoing invoice with SITUACAO
// 'C'. If several remain, the one with the lowest link id wins. Returns 0 when there is none,
// which the caller takes as the signal to create a load.
double RomaneioAbertoBoletim(double idBoletim)
{
    auto q = consulta(QStringLiteral("SELECT /*PRG# 8339*/ B.SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO B\n"
                                     " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM\n"
                                     "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND P.SITUACAO = 'F')\n"
                                     "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND N.SITUACAO = 'C')\n"
                                     "   AND B.SEQUENCIAL_ROMANEIO IS NOT NULL\n"
                                     " ORDER BY B.ID_BOLETIM_PEDIDO_REFATURADO"),
                      {{QStringLiteral("ID_BOLETIM"), idBoletim}});
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// Calling it again with the same three numbers inserts nothing, thanks to NOT EXISTS. The block
// commits, and that covers whatever else is pending in the session, so it must not be called
// inside a unit of work that may still roll back.
void RelacionaPedidoBoletim(double idBoletim, double pedido, double romaneio)
{
    try {
        executa(QStringLiteral("BEGIN\n"
                               "  INSERT INTO /*PRG# 8339*/ NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO)\n"
                               "  SELECT NOVRA_VEN.SQ_BOLETIM_PEDIDO_REFATURADO.NEXTVAL, :ID_BOLETIM, :ROMANEIO, :PEDIDO FROM DUAL\n"
                               "   WHERE NOT EXISTS (SELECT 1 FROM NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO B WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM\n"
                               "                        AND B.SEQUENCIAL_ROMANEIO = :ROMANEIO AND B.SEQUENCIAL_PEDIDO = :PEDIDO);\n"
                               "  COMMIT;\n"
                               "END;"),
                {{QStringLiteral("ID_BOLETIM"), idBoletim}, {QStringLiteral("ROMANEIO"), romaneio}, {QStringLiteral("PEDIDO"), pedido}});
    } catch (const std::exception &e) {
        falha(QStringLiteral("Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência!"), e);
    }
}

// The description is 'SIM' only when REFATURAMENTO is 1 and nothing is pending; 1 with
// PENDENTE_REFATURAMENTO 1 still gives 'NÃO'. If the bulletin is not found or not being edited,
// the state keeps its old values.
void AtualizaSituacaoRefaturamento(TRefaturamento &estado)
{
    auto q = consulta(QStringLiteral("SELECT /*PRG# 8339*/ NVL(PENDENTE_REFATURAMENTO, 0) PENDENTE_REFATURAMENTO,\n"
                                     "       CASE WHEN NVL(REFATURAMENTO, 0) = 1 AND NVL(PENDENTE_REFATURAMENTO, 0) = 0 THEN 'SIM' ELSE 'NÃO' END DESC_RAFATURAMENTO\n"
                                     "  FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM"),
                      {{QStringLiteral("ID_BOLETIM"), estado.idBoletimOcorrenciaDev}});
    q->Open();
    if (q->IsEmpty() || !estado.boletimEmEdicao)
        return;
    estado.pendenteRefaturamento = q->Fields(0)->AsInteger();
    estado.descRefaturamento = q->Fields(1)->AsString();
}

}  // namespace refaturamento

void GeraRomaneioRefaturamento(TRefaturamento &estado, double pedido, double idBoletim)
{
    using namespace refaturamento;
    double romaneio = RomaneioAbertoBoletim(idBoletim);
    if (romaneio == 0) {
        try {
            // The transport of the load the goods came back from.
            auto origem = consulta(QStringLiteral("SELECT /*PRG# 8339*/ R.PLACA_VEICULO, R.UF_PLACA, R.PLACA_CARRETA, R.PLACA_CARRETA2, R.CODIGO_VEICULO,\n"
                                                  "       R.NUMERO_LACRE, R.SEQUENCIAL_TRANSPORTADORA\n"
                                                  "  FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = B.SEQUENCIAL_ROMANEIO\n"
                                                  " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM"),
                                   {{QStringLiteral("ID_BOLETIM"), idBoletim}});
            origem->Open();
            // Without an original load every transport value is empty, and the new load is created
            // all the same.
            auto valor = [&](const char *c) { return origem->IsEmpty() ? QVariant() : origem->FieldByName(QString::fromLatin1(c))->Value(); };
            auto placa = [&](const char *c) {
                const QVariant v = valor(c);
                // A null plate stays null instead of turning into an empty text.
                return v.isNull() ? QVariant() : QVariant(PlacaComEspaco(v.toString()));
            };
            // The number is drawn before the insert because the link and the order update further
            // down need it too.
            romaneio = ProximoSequencial(QStringLiteral("Novra_Ven.SQ_Romaneio"));
            executa(QStringLiteral("INSERT INTO /*PRG# 8339*/ NOVRA_VEN.ROMANEIO (Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda,\n"
                                   "       Usuario_visto, placa_veiculo, numero_lacre, sequencial_transportadora, liberado, uf_placa, placa_carreta, placa_carreta2,\n"
                                   "       codigo_veiculo, expedido)\n"
                                   "VALUES (:ROMANEIO, :EMPRESA, SYSDATE, :DATA_SAIDA, :REGIAO, :USUARIO, :PLACA, :LACRE, :TRANSPORTADORA, 1, :UF_PLACA,\n"
                                   "        :CARRETA, :CARRETA2, :VEICULO, 1)"),
                    {{QStringLiteral("ROMANEIO"), romaneio},
                     {QStringLiteral("EMPRESA"), doPedido(estado.Q_Pedido, "CODIGO_EMPRESA")},
                     {QStringLiteral("DATA_SAIDA"), doPedido(estado.Q_Pedido, "DATA_EMISSAO")},
                     {QStringLiteral("REGIAO"), doPedido(estado.Q_Pedido, "SEQUENCIAL_REGIAO_VENDA")},
                     {QStringLiteral("USUARIO"), UsuarioBanco()},
                     {QStringLiteral("PLACA"), placa("PLACA_VEICULO")},
                     {QStringLiteral("LACRE"), valor("NUMERO_LACRE")},
                     {QStringLiteral("TRANSPORTADORA"), valor("SEQUENCIAL_TRANSPORTADORA")},
                     {QStringLiteral("UF_PLACA"), valor("UF_PLACA")},
                     {QStringLiteral("CARRETA"), placa("PLACA_CARRETA")},
                     {QStringLiteral("CARRETA2"), placa("PLACA_CARRETA2")},
                     {QStringLiteral("VEICULO"), valor("CODIGO_VEICULO")}});
        } catch (const std::exception &e) {
            falha(QStringLiteral("Problemas ao Gerar o Romaneio!"), e);
        }
    }
    if (romaneio <= 0)
        return;
    // The commit inside this call comes before the order is changed. If the update below fails,
    // load and link remain, and another attempt finds that load through RomaneioAbertoBoletim
    // while the order still counts as open.
    RelacionaPedidoBoletim(idBoletim, pedido, romaneio);
    try {
        // Both updates travel in one block, so an error in the second also undoes the first.
        executa(QStringLiteral("BEGIN\n"
                               "  UPDATE /*PRG# 8339*/ NOVRA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = :PEDIDO;\n"
                               "  UPDATE NOVRA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 0, SEQUENCIAL_ROMANEIO = :ROMANEIO WHERE SEQUENCIAL_PEDIDO = :PEDIDO;\n"
                               "END;"),
                {{QStringLiteral("PEDIDO"), pedido}, {QStringLiteral("ROMANEIO"), romaneio}});
    } catch (const std::exception &e) {
        falha(QStringLiteral("Problemas ao Relacionar o Pedido com o Romaneio!"), e);
    }
}

void DesfazPedidoRefaturamento(TRefaturamento &estado, double pedido)
{
    {
        // All or nothing: a half-undone order would be worse than the failed one.
        UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("desfaz_refaturamento"));
        if (estado.limpaPendenteAoDesfazer)
            executa(QStringLiteral("UPDATE NOVRA_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 0 WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM"),
                    {{QStringLiteral("ID_BOLETIM"), estado.idBoletimOcorrenciaDev}});
        // Rows that carry the order's number go before the order itself, so keep this sequence
        // when adding a table. All four statements take :PEDIDO as their single parameter.
        for (const char *sql : {"DELETE /*PRG# 8321*/ FROM NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                                "UPDATE NOVRA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, QUANTIDADE_EXPEDIDO = 0, QUANTIDADE_PESO = 0 WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                                "DELETE FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                                "DELETE FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"})
            executa(QString::fromLatin1(sql), {{QStringLiteral("PEDIDO"), pedido}});
        // Reached only if every statement succeeded; an exception leaves the scope without
        // confirming.
        unidade.confirma();
    }
    // Runs after the unit has closed, so the state reflects the finished undo, and an error while
    // reading cannot reverse it.
    refaturamento::AtualizaSituacaoRefaturamento(estado);
}
