// Around the billing run: the configured order export of every invoiced order of the load list,
// the clean-up of its unsent billing files, and the reclassification webhook.
#include "billing/U_Faturamento_Exportacao.h"
#include "sys/TempFiles.h"

#include "billing/U_Faturamento.h"
#include "db/DatabaseError.h"
#include "framework/U_Reclassificacao.h"
#include "module/ExportacaoModulo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QDir>
#include <QHash>

namespace {

// The table is a local static, built on the first call, so a routine registered while other files'
// static objects are still being initialised finds it ready whatever the link order.
QHash<QString, RotinaExportacaoPedido> &rotinas()
{
    static QHash<QString, RotinaExportacaoPedido> r;
    return r;
}

}  // namespace

// Registering a name again replaces the routine held under it. Lookup is case-sensitive and uses
// the trimmed COMANDO, so a name registered with spaces around it is not found.
void RegistraExportacaoPedido(const QString &nome, RotinaExportacaoPedido rotina) { rotinas().insert(nome, std::move(rotina)); }
void RemoveExportacaoPedido(const QString &nome) { rotinas().remove(nome); }

void TF_Faturamento::GeraArquivosExportacaoPedido(double romaneio)
{
    // The folder, note situation and log switch are bound as extra columns, so a routine reads its
    // settings from the same row as the order. The NVL takes in the group: for 50 it matches list
    // 50 without a master and list 51 whose master is 50.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT AF.COMANDO, P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, :DIRETORIO DIRETORIO, :SITUACAO_NOTA SITUACAO_NOTA, :GERA_LOG GERA_LOG\n"
        "  FROM NOVRA_VEN.PEDIDO P\n"
        "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  JOIN NOVRA_VEN.ARQUIVO_FATURAMENTO AF ON AF.ID_ARQUIVO_FATURAMENTO = C.ID_ARQUIVO_FATURAMENTO\n"
        " WHERE P.SITUACAO = 'F' AND AF.COMANDO IS NOT NULL\n"
        "   AND P.SEQUENCIAL_ROMANEIO IN (SELECT R.SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO R\n"
        "                                  WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO)"));
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    q->ParamByName(QStringLiteral("DIRETORIO"))->SetAsString(QDir::toNativeSeparators(sys::privateTempDir() + QLatin1Char('/')).left(260));
    q->ParamByName(QStringLiteral("SITUACAO_NOTA"))->SetAsString(QStringLiteral("D"));
    q->ParamByName(QStringLiteral("GERA_LOG"))->SetAsInteger(1);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        // The try sits inside the loop, so a refused name costs one message and the next order
        // still runs. Another exception ends the loop and goes up to b_faturarClick, which shows
        // it and carries on with the billing.
        try {
            const QString nome = q->FieldByName(QStringLiteral("COMANDO"))->AsString().trimmed();
            const auto rotina = rotinas().constFind(nome);
            if (nome.isEmpty() || rotina == rotinas().constEnd())
                throw ErroCarregandoDll();
            (*rotina)(q.get());
        } catch (const ErroCarregandoDll &) {
            MessageBox(QStringLiteral("Não foi possível gerar os arquivos de Exportação de Pedido!"), Caption(), MB_OK | MB_ICONERROR);
        }
    }
}

void TF_Faturamento::LimpaEnvioArquivoFaturamento(double romaneio)
{
    // Rows whose SITUACAO_ENVIO is not 0 stay.
    auto q = NovaConsulta(QStringLiteral("DELETE FROM NOVRA_VEN.ENVIO_ARQUIVO_FATURAMENTO\n"
                                         " WHERE SITUACAO_ENVIO = 0\n"
                                         "   AND SEQUENCIAL_PEDIDO IN (SELECT P.SEQUENCIAL_PEDIDO FROM NOVRA_VEN.PEDIDO P\n"
                                         "         JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                                         "        WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO)"));
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    q->ExecSQL();
}

void TF_Faturamento::EnviaWebhookReclassificacao(const QString &romaneio, const QString &operacao, std::optional<bool> configurado)
{
    const double numero = TextoParaValor(romaneio, 0);
    if (!RomaneioPossuiReclassificacao(numero))
        return;
    // An empty value means the caller did not look the setting up. The billing run passes what it
    // read before opening its transaction, so no lookup is made here then.
    if (!configurado)
        configurado = RecursoAPIConfigurado(QStringLiteral("BrelvanaWebhooks"), QStringLiteral("Reclassificacao"));
    if (!*configurado)
        return;
    EnviaReclassificacaoWebHooks(romaneio, operacao, QStringLiteral("FAT"));
}
