// Slips of the workspace's notes through the slip-registration service: on the load-list tab the
// titles of every note of the listed load lists, on the NF-e tab those of the current note. The
// titles get their bank numbers first when the first has none, are registered in one run with
// their instruction text, and the registered slips are stored and printed as one batch.
#include "edoc/U_eDoc.h"

#include "Classes/GBBoleto/ConsultaTituloBoleto.h"
#include "Classes/GBBoleto/U_PlugBoleto.h"
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "module/U_NOVRA.h"

#include <QThread>

// Registers, stores and prints the bank slips of the titles behind the visible tab. The queries
// made here form a chain: notes or titles of the tab, then the title query, then the slips to
// store. The links are CLAUSULA_IN keys that each BeforeOpen handler fills from the query opened
// before it, so the order of opening matters and the earlier query has to stay open.
// incluirBoletosPlugBoletoNotas runs the whole chain and clears it afterwards, while
// tipoRemessaPlugBoleto opens its first part to learn the account's remittance type.
void TF_eDoc::criaPlugBoleto()
{
    // A note counts if its own load list is under key 13 or if the master of that list is, so
    // handing over a master brings in the notes of the lists beneath it.
    Q_NotasPlugBoleto = CriaConsulta(this, QStringLiteral("Q_NotasPlugBoleto"),
                                     QStringLiteral("SELECT /*PRG#4236*/ NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA\n"
                                                    "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                                                    "  LEFT JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
                                                    " WHERE NS.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 13)\n"
                                                    "    OR R.SEQUENCIAL_ROMANEIO_MESTRE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 13)\n"
                                                    " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"));
    Q_NotaSaidaPlugBoleto = CriaConsulta(this, QStringLiteral("Q_NotaSaidaPlugBoleto"),
                                         QStringLiteral("SELECT /*PRG#4236*/ T.SEQUENCIAL_TITULO_RECEBER\n"
                                                        "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                                                        "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
                                                        "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
                                                        " WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
                                                        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    Q_ParametrosPlugBoleto = CriaConsulta(this, QStringLiteral("Q_ParametrosPlugBoleto"), SqlParametrosPlugBoletoNotas());
    // Key 12 is filled by this query's own BeforeOpen handler, from the titles that the title
    // query holds at that moment.
    Q_SolicitaPlugBoleto = CriaConsulta(this, QStringLiteral("Q_SolicitaPlugBoleto"),
                                        QStringLiteral("SELECT /*PRG#4236*/ SEQUENCIAL_TITULO_RECEBER, VALOR, ID_INTEGRACAO_PLUGBOLETO\n"
                                                       "  FROM NOVRA_FIN.TITULO_RECEBER\n"
                                                       " WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 12)\n"
                                                       " ORDER BY SEQUENCIAL_TITULO_RECEBER"));
    Q_Obs_Bancos = CriaConsulta(this, QStringLiteral("Q_Obs_Bancos"), SqlObservacaoBancoPlugBoleto());
    // The handlers run inside Open, before the database sees the statement, which is why they can
    // still fill keys, switch blocks and set parameters.
    Q_NotasPlugBoleto->BeforeOpen = [this](TDataSet *ds) { Q_NotasPlugBoletoBeforeOpen(ds); };
    Q_NotaSaidaPlugBoleto->BeforeOpen = [this](TDataSet *ds) { Q_NotaSaidaPlugBoletoBeforeOpen(ds); };
    Q_ParametrosPlugBoleto->BeforeOpen = [this](TDataSet *ds) { Visi(ds); };
    Q_SolicitaPlugBoleto->BeforeOpen = [this](TDataSet *ds) { Q_SolicitaPlugBoletoBeforeOpen(ds); };
    Q_Obs_Bancos->BeforeOpen = [this](TDataSet *ds) { Q_Obs_BancosBeforeOpen(ds); };
}

// --- The before-open handlers ----------------------------------------------------------------

void TF_eDoc::Q_NotasPlugBoletoBeforeOpen(TDataSet *)
{
    // Every load list of the list, ticked or not.
    LimpaClausulaIn(13);
    // Key 13 is already empty at this point, so with the list closed the query opens without notes
    // rather than with those of an earlier run.
    if (!Q_Romaneio->Active())
        return;
    for (Q_Romaneio->First(); !Q_Romaneio->Eof(); Q_Romaneio->Next())
        InsereClausulaIn(13, Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
}

void TF_eDoc::Q_NotaSaidaPlugBoletoBeforeOpen(TDataSet *)
{
    // With no current note the parameter is null, and a comparison with null matches nothing: the
    // query opens empty.
    const QVariant nota = Q_NFe->Active() && !Q_NFe->IsEmpty() ? Q_NFe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value() : QVariant();
    Q_NotaSaidaPlugBoleto->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetValue(nota);
}

// Prepares the title query for the visible tab. It walks the notes or titles query of that tab,
// which must already be open; reabrirNotasPlugBoleto sees to that and tests the tabs in the same
// order, so both settle on the same query.
void TF_eDoc::Visi(TDataSet *)
{
    const QStringList blocos{QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")};
    if (TabSheetRomaneio->TabVisible()) {
        // Key 9 receives outgoing notes, one number per note, while the branch for the NF-e tab
        // puts titles under key 10. The two are not interchangeable.
        LimpaClausulaIn(9);
        for (Q_NotasPlugBoleto->First(); !Q_NotasPlugBoleto->Eof(); Q_NotasPlugBoleto->Next())
            InsereClausulaIn(9, Q_NotasPlugBoleto->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
        // Both criteria are switched off before one is switched on, so the statement never keeps
        // the filter of the other tab.
        AtivaBlocosSQL(Q_ParametrosPlugBoleto, blocos, false);
        AtivaBlocosSQL(Q_ParametrosPlugBoleto, {QStringLiteral("CRITERIO-01")}, true);
    } else if (TabSheetNFe->TabVisible()) {
        LimpaClausulaIn(10);
        for (Q_NotaSaidaPlugBoleto->First(); !Q_NotaSaidaPlugBoleto->Eof(); Q_NotaSaidaPlugBoleto->Next())
            InsereClausulaIn(10, Q_NotaSaidaPlugBoleto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat());
        AtivaBlocosSQL(Q_ParametrosPlugBoleto, blocos, false);
        AtivaBlocosSQL(Q_ParametrosPlugBoleto, {QStringLiteral("CRITERIO-00")}, true);
    }
    // Appended to the text at each opening. The text must therefore be set anew before every Open,
    // as reabrirTitulosPlugBoleto does; a second opening on the same text would carry two ORDER BY
    // clauses.
    Q_ParametrosPlugBoleto->SQL.Add(QStringLiteral(" ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER "));
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(0);
    Q_ParametrosPlugBoleto->ParamByName(QStringLiteral("DATA_BASE"))->SetAsDate(DataHoraServidor().date());
}

void TF_eDoc::Q_SolicitaPlugBoletoBeforeOpen(TDataSet *)
{
    LimpaClausulaIn(12);
    // A closed title query leaves key 12 empty, and the slip query then finds nothing to store or
    // print.
    if (!Q_ParametrosPlugBoleto->Active())
        return;
    for (Q_ParametrosPlugBoleto->First(); !Q_ParametrosPlugBoleto->Eof(); Q_ParametrosPlugBoleto->Next())
        InsereClausulaIn(12, Q_ParametrosPlugBoleto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat());
}

void TF_eDoc::Q_Obs_BancosBeforeOpen(TDataSet *)
{
    // Bank and account come from the row on which the title query stands when Q_Obs_Bancos is
    // opened, so a title of another bank needs a fresh opening. Without a title both parameters
    // are null.
    const bool titulo = Q_ParametrosPlugBoleto->Active() && !Q_ParametrosPlugBoleto->IsEmpty();
    Q_Obs_Bancos->ParamByName(QStringLiteral("BANCO"))->SetValue(titulo ? Q_ParametrosPlugBoleto->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value() : QVariant());
    Q_Obs_Bancos->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        ->SetValue(titulo ? Q_ParametrosPlugBoleto->FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value() : QVariant());
}

// --- The run -----------------------------------------------------------------------------------

void TF_eDoc::reabrirNotasPlugBoleto()
{
    TQuery *notas = TabSheetRomaneio->TabVisible() ? Q_NotasPlugBoleto : TabSheetNFe->TabVisible() ? Q_NotaSaidaPlugBoleto : nullptr;
    if (!notas)
        return;
    // Open on a query that is already open would keep the old rows and skip the handler; closing
    // first makes it refill its key or parameter.
    notas->Close();
    notas->Open();
}

void TF_eDoc::reabrirTitulosPlugBoleto()
{
    Q_ParametrosPlugBoleto->Close();
    // Puts back the text without the ORDER BY and the block choices that Visi has made in it.
    Q_ParametrosPlugBoleto->SQL.SetText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto->Open();
}

// Returns an empty text on success and the failure's message otherwise, so the caller can log one
// title and carry on with the next. EAbort is the exception: it is thrown on and ends the whole
// run.
QString TF_eDoc::gerarNossoNumero(double sequencial_titulo_receber)
{
    try {
        GerarNossoNumeroPlugBoleto(sequencial_titulo_receber);
        return QString();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

void TF_eDoc::gravarImprimirBoletosPlugBoleto()
{
    // Reopened after the registration to read the titles' current data, integration id included.
    // The handler refills key 12 from the title query, which must still be open here.
    Q_SolicitaPlugBoleto->Close();
    Q_SolicitaPlugBoleto->Open();
    if (Q_SolicitaPlugBoleto->IsEmpty())
        return;
    // The slips are stored before they are printed, so a failure in printing comes after the
    // storing step has run.
    GravarPDFBoletosPlugBoleto(this, Q_SolicitaPlugBoleto, QStringLiteral("GESTAO_VENDAS"), QStringLiteral("E-DOC"), QString());
    ImprimirBoletosPlugBoleto(this, Q_SolicitaPlugBoleto, QStringLiteral("Print"), nullptr, QString());
}

void TF_eDoc::fecharConsultasPlugBoleto()
{
    for (TQuery *q : {Q_SolicitaPlugBoleto, Q_ParametrosPlugBoleto, Q_NotasPlugBoleto, Q_NotaSaidaPlugBoleto, Q_Obs_Bancos})
        q->Close();
}

QString TF_eDoc::tipoRemessaPlugBoleto()
{
    // Only the load-list and NF-e tabs hand titles over; elsewhere the title query would take an
    // arbitrary open title of the database, so the workspace keeps its own documents.
    if (!TabSheetRomaneio->TabVisible() && !TabSheetNFe->TabVisible())
        return QStringLiteral("SM");
    // Notes first, titles second, because the handler of the title query walks the notes. Both
    // stay open on return; this method does not clear the keys either.
    reabrirNotasPlugBoleto();
    reabrirTitulosPlugBoleto();
    Q_ParametrosPlugBoleto->First();
    // The account of the first title stands for the whole set. No title, a null account or a blank
    // type all end in "SM".
    const QVariant conta = Q_ParametrosPlugBoleto->IsEmpty() ? QVariant() : Q_ParametrosPlugBoleto->FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value();
    const QString tipo = conta.isNull() ? QString() : TipoRemessaConta(conta).trimmed();
    return tipo.isEmpty() ? QStringLiteral("SM") : tipo;
}

void TF_eDoc::incluirBoletosPlugBoletoNotas()
{
    // Only the load-list and NF-e tabs hand notes over: elsewhere the title query would take every
    // open title of the database.
    if (!TabSheetRomaneio->TabVisible() && !TabSheetNFe->TabVisible())
        return;
    // The hand-over keys and the queries never outlive the run, whatever ends it; a failure still
    // reaches the document operation.
    struct Limpeza {
        TF_eDoc *f;
        ~Limpeza()
        {
            // A destructor must not let an exception out: during the unwinding of another one the
            // program would be terminated. The keys and the queries share one try, so a failure in
            // clearing skips what remains.
            try {
                for (int chave : {9, 10, 12, 13})
                    LimpaClausulaIn(chave);
                f->fecharConsultasPlugBoleto();
            } catch (const std::exception &) {
                // The run's own failure is the one reported.
            }
        }
    } limpeza{this};

    reabrirNotasPlugBoleto();
    reabrirTitulosPlugBoleto();
    const TField *numero = Q_ParametrosPlugBoleto->FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"));
    // A lone "." counts as no number, just like null. Only the first row is tested, but the
    // numbering then covers the whole list: with "." in the first title and a number in the
    // second, both are passed on.
    if (!Q_ParametrosPlugBoleto->IsEmpty() && (numero->IsNull() || numero->AsString().trimmed() == QLatin1String("."))) {
        // The titles are gathered before the first number is generated, so the walk through the
        // query is over by the time the database is worked on.
        QList<double> titulos;
        for (Q_ParametrosPlugBoleto->First(); !Q_ParametrosPlugBoleto->Eof(); Q_ParametrosPlugBoleto->Next())
            titulos << Q_ParametrosPlugBoleto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
        // A title left without its number is said; the others go on.
        for (double t : titulos) {
            const QString erro = gerarNossoNumero(t);
            if (!erro.isEmpty())
                exibirLog(QStringLiteral("Não foi possível gerar o nosso número do título %1: %2").arg(TextoDoValor(t), erro), clr::clRed);
        }
        // The rows in memory still show the titles without numbers; reading them again gives the
        // registration the new ones.
        reabrirTitulosPlugBoleto();
    }
    exibirLog(QStringLiteral("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde..."), clr::clBlack);
    {
        // Lives until the closing brace, so it covers the registration and the pause but not the
        // storing and printing that follow.
        const TWaitCursor espera;
        IncluirBoletosPlugBoleto(nullptr, Q_ParametrosPlugBoleto, Q_Obs_Bancos, RichProgresso);
        QThread::msleep(150);
    }
    // Must run before limpeza is destroyed, since the slip query takes its titles from the title
    // query that limpeza closes.
    gravarImprimirBoletosPlugBoleto();
}
