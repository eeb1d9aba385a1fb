// Approval of a manual receivable title: its report "Título a Receber Manual", printed without a
// dialog and filed with the title, and the change of its approval situation.
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_SQL.h"
#include "module/U_NOVRA.h"
#include "sys/TempFiles.h"
#include "vcl/Dialogs.h"

#include <QFile>

// Builds the printed form of a manual title, files it as a PDF and moves the title through its
// approval situation. The layout method creates the query and report that the filing method reuses
// for each title, so it must run before anything is filed. Changing the situation checks the
// current row, asks the user, updates the title and, when sending, files the report in the same
// transaction. The list's current row is changed only after those database writes succeed, so the
// screen doesn't get ahead of the table.
void TF_Titulo_Receber_Novo::MontaRelatorioAprovacao()
{
    Q_RelatorioTituloReceber = NovaQuery(this, QStringLiteral("Q_RelatorioTituloReceber"), titulo_receber_sql::relatorio());
    // These are the four columns the rows below print with a dd/mm/yyyy mask, so they are declared
    // as date-time.
    for (const char *c : {"DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO"})
        Q_RelatorioTituloReceber->AddField(QString::fromLatin1(c), TFieldType::DateTime);
    ppReport_Ocorrencia = new TppReport(this);
    ppReport_Ocorrencia->DataSet = Q_RelatorioTituloReceber;
    ppReport_Ocorrencia->ReportTitle = QStringLiteral("Título a Receber Manual");
    TReportBand *cabecalho = ppReport_Ocorrencia->Band(TBandType::rbPageHeader);
    cabecalho->Height = 20;
    imgLogotipoOcorrencia = new TReportImage(cabecalho);
    imgLogotipoOcorrencia->Width = 30;
    imgLogotipoOcorrencia->Height = 15;
    auto *titulo = new TReportLabel(cabecalho, QStringLiteral("Título a Receber Manual"));
    titulo->Left = 40;
    titulo->Width = 120;
    TReportBand *detalhe = ppReport_Ocorrencia->Band(TBandType::rbDetail);
    detalhe->Height = 150;
    // One printed row: caption, query column and display mask. A null mask prints the value
    // without a format of its own.
    struct Linha {
        const char *rotulo, *campo, *formato;
    };
    const Linha linhas[] = {
        {"Local", "LOCAL", nullptr},
        {"Chave", "CHAVE", nullptr},
        {"Número", "NUMERO_TITULO", nullptr},
        {"Empresa", "EMPRESA", nullptr},
        {"Espécie", "ESPECIE", nullptr},
        {"Cliente", "CLIENTE", nullptr},
        {"Emitente", "EMITENTE", nullptr},
        {"Agente", "AGENTE", nullptr},
        {"Conta Contábil", "EMPENHO", nullptr},
        {"Banco", "BANCO", nullptr},
        {"Conta Corrente", "CONTA_CORRENTE", nullptr},
        {"Movimento", "DATA_EMISSAO", "dd/mm/yyyy"},
        {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", "dd/mm/yyyy"},
        {"Vencimento", "DATA_VENCIMENTO", "dd/mm/yyyy"},
        {"Moeda", "MOEDA", nullptr},
        {"Valor", "VALOR", "#,0.00;-#,0.00"},
        {"Multa", "MULTA", "#,0.00;-#,0.00"},
        {"Mora Diária", "MORA_DIARIA", "#,0.00;-#,0.00"},
        {"Desconto", "DESCONTO", "#,0.00;-#,0.00"},
        {"%        Até", "DATA_DESCONTO", "dd/mm/yyyy"},
        {"Abatimento", "ABATIMENTO", "#,0.00;-#,0.00"},
        {"Valor Atualizado", "VALOR_ATUALIZADO", "#,0.00;-#,0.00"},
        {"Criação", "CRIACAO", nullptr},
    };
    // Rows are stacked 5.5 units apart. The 23 rows of the table end at 126.5, where the note
    // starts; with its height of 20 it ends at 146.5, inside the band's 150. Four more units would
    // overrun the band, so a new row also needs a taller band.
    double top = 0;
    for (const Linha &l : linhas) {
        auto *r = new TReportLabel(detalhe, QString::fromUtf8(l.rotulo));
        r->Top = top;
        r->Width = 40;
        auto *v = new TReportDBText(detalhe, QString::fromLatin1(l.campo));
        v->Left = 42;
        v->Top = top;
        v->Width = 150;
        if (l.formato)
            v->DisplayFormat = QString::fromLatin1(l.formato);
        top += 5.5;
    }
    auto *obs = new TReportLabel(detalhe, QStringLiteral("Observação"));
    obs->Top = top;
    obs->Width = 40;
    auto *memo = new TReportDBMemo(detalhe, QStringLiteral("OBSERVACAO"));
    memo->Left = 42;
    memo->Top = top;
    memo->Width = 150;
    memo->Height = 20;

    TReportBand *rodape = ppReport_Ocorrencia->Band(TBandType::rbPageFooter);
    rodape->Height = 6;
    auto *marca = new TReportLabel(rodape, QStringLiteral("BRELVANA Software"));
    marca->Width = 40;
    auto *emissao = new TReportSysData(rodape, TSysDataKind::sdDateTime);
    emissao->Text = QStringLiteral("Emissão: ");
    emissao->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    emissao->Left = 45;
    emissao->Width = 45;
    auto *pagina = new TReportSysData(rodape, TSysDataKind::sdPageNumber);
    pagina->Text = QStringLiteral("Página: ");
    pagina->Left = 95;
    pagina->Width = 25;
    lbUsuarioOcorrencia = new TReportLabel(rodape);
    lbUsuarioOcorrencia->Left = 125;
    lbUsuarioOcorrencia->Width = 70;
    // Runs at print time, so the user name is the one current for that printing, not the one at
    // creation.
    ppReport_Ocorrencia->BeforePrint = [this](TCustomReport *) {
        lbUsuarioOcorrencia->Caption = QStringLiteral("Usuário: ") + UsuarioBanco();
        if (!logotipoOcorrenciaCarregado) {
            // Set before the logo is fetched, so a company without a logo is looked up once and
            // not at every printing.
            logotipoOcorrenciaCarregado = true;
            if (auto logo = LogotipoEmpresa())
                imgLogotipoOcorrencia->Picture = *logo;
        }
    };
}

void TF_Titulo_Receber_Novo::GeraRelatorio(int GeraArquivo, const QDate &Data, double Chave)
{
    // The query is shared by successive titles, so it is closed first and reopened with the new
    // key. HOJE receives the given day at midnight, with no time part.
    Q_RelatorioTituloReceber->Close();
    Q_RelatorioTituloReceber->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(Chave);
    Q_RelatorioTituloReceber->ParamByName(QStringLiteral("HOJE"))->SetAsDateTime(QDateTime(Data, QTime(0, 0)));
    Q_RelatorioTituloReceber->Open();
    // A title the query doesn't find, or a GeraArquivo other than 1, ends here: nothing is printed
    // or filed, and the query stays open.
    if (Q_RelatorioTituloReceber->IsEmpty() || GeraArquivo != 1)
        return;
    // The ARQUIVO column names both the temporary file and the stored NOME_RELATORIO.
    const QString nome = Q_RelatorioTituloReceber->FieldByName(QStringLiteral("ARQUIVO"))->AsString() + QStringLiteral(".PDF");
    const QString caminho = sys::privateTempPath(nome);
    ppReport_Ocorrencia->PrintToPdf(caminho);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o relatório ") + caminho + QStringLiteral(": ") + arquivo.errorString());
    const QByteArray bytes = arquivo.readAll();
    arquivo.close();
    // The bytes are already in memory, so the temporary copy goes before the database is touched.
    QFile::remove(caminho);
    // Looks for a report already filed for this title. Null leads to an insert with a new sequence
    // number; otherwise the update replaces the stored report, so sending a title again keeps the
    // latest one. Both statements use the same three parameters, which lets the binding below
    // serve either.
    const QVariant existe = BuscaValor(QStringLiteral("NOVRA_FIN.TITULO_RECEBER_ANEXO"), QStringLiteral("ID_TITULO_RECEBER_ANEXO"),
                                       QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), Chave);
    auto q = NovaConsulta(existe.isNull() ? QStringLiteral("INSERT /*PRG #4049*/ INTO NOVRA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, "
                                                           "SEQUENCIAL_TITULO_RECEBER, NOME_RELATORIO, RELATORIO_APROVACAO) "
                                                           "VALUES (NOVRA_FIN.SQ_TITULO_RECEBER_ANEXO.NEXTVAL, :CHAVE, :NOME, :RELATORIO)")
                                          : QStringLiteral("UPDATE /*PRG #4049*/ NOVRA_FIN.TITULO_RECEBER_ANEXO SET NOME_RELATORIO = :NOME, "
                                                           "RELATORIO_APROVACAO = :RELATORIO WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(Chave);
    q->ParamByName(QStringLiteral("NOME"))->SetAsString(nome);
    q->ParamByName(QStringLiteral("RELATORIO"))->SetAsBlob(bytes);
    q->ExecSQL();
}

// Refusals leave by Abort, as an exception, while False means the user declined or the change
// failed. Callers must allow for both.
bool TF_Titulo_Receber_Novo::AlteraSituacaoAprovacao(const QString &acao)
{
    TQuery *ds = Q_Titulo_Receber;
    if (!ds->FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull()) {
        MessageBox(QStringLiteral("Operação não permitida! O Título já foi baixado."), QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONWARNING);
        Abort();
    }
    const QString situacao = ds->FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString();
    // A title waiting for approval is refused for either action, so it can't be returned to
    // editing from here until that situation changes.
    if (situacao == QLatin1String("N")) {
        MessageBox(QStringLiteral("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de Aprovação para Reabrir e "
                                  "realizar novas alterações!."),
                   QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONWARNING);
        Abort();
    }
    // Any action other than "F" is taken as a return to editing.
    const bool envia = acao == QLatin1String("F");
    // An empty situation counts as approved, like "A". This only changes the question; the action
    // still decides the new situation.
    const bool aprovado = situacao.isEmpty() || situacao == QLatin1String("A");
    const QString pergunta = aprovado ? QStringLiteral("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?")
                                      : QStringLiteral("Deseja ") + (envia ? QStringLiteral("Enviar para Aprovação") : QStringLiteral("Retornar para Edição")) +
                                            QStringLiteral(" o Título à Receber?");
    if (MessageBox(pergunta, QStringLiteral(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    const QString nova = envia ? QStringLiteral("N") : QStringLiteral("P");
    const double chave = ds->FieldByName(QStringLiteral("CHAVE"))->AsFloat();
    // The situation and the filed report go together: a failure of either leaves both undone.
    TDatabase *db = ds->database();
    // A transaction is opened, committed or rolled back here only when none was active. Inside a
    // caller's transaction, both outcomes are left for the caller to finish.
    const bool propria = !db->InTransaction();
    try {
        if (propria)
            db->StartTransaction();
        // The previous approval's date and user are cleared with the change, since they don't
        // apply to the new situation.
        auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG #4049*/ NOVRA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :SITUACAO, DATA_APROVACAO = NULL, "
                                             "USUARIO_APROVACAO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
        q->ParamByName(QStringLiteral("SITUACAO"))->SetAsString(nova);
        q->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(chave);
        q->ExecSQL();
        // The report is dated by the server, not the workstation. A return to editing files
        // nothing and leaves an earlier report in place.
        if (envia)
            GeraRelatorio(1, DataHoraServidor().date(), chave);
        if (propria)
            db->Commit();
    } catch (const EAbort &) {
        // An abort is passed on without a message; the general handler below would show one and
        // return False.
        if (propria && db->InTransaction())
            db->Rollback();
        throw;
    } catch (const std::exception &e) {
        // InTransaction is tested again because StartTransaction itself may be what failed,
        // leaving nothing to roll back.
        if (propria && db->InTransaction())
            db->Rollback();
        const auto *erro = dynamic_cast<const Exception *>(&e);
        MessageBox(QStringLiteral("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + (erro ? erro->Message() : QString::fromUtf8(e.what())),
                   QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONERROR);
        return false;
    }
    // A row already being edited or inserted keeps its state and pending values. The row isn't
    // posted here, so it stays in edit state with the new values.
    if (ds->State() == TDataSetState::dsBrowse)
        ds->Edit();
    // Copies into the current row what was written to the table, with the matching description, so
    // the list needn't be reopened. Sending gives "N" and "Aguardando Aprovação"; returning gives
    // "P" and "Pendente".
    ds->FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->SetAsString(nova);
    ds->FieldByName(QStringLiteral("DESCRICAO_SITUACAO_APROVACAO"))->SetAsString(envia ? QStringLiteral("Aguardando Aprovação") : QStringLiteral("Pendente"));
    ds->FieldByName(QStringLiteral("USUARIO_APROVA"))->Clear();
    ds->FieldByName(QStringLiteral("DATA_APROVA"))->Clear();
    ds->FieldByName(QStringLiteral("SITUACAO_APROVA"))->SetAsString(nova);
    return true;
}
