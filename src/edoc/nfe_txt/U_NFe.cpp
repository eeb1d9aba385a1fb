/*
 * Exports the selected invoices as NF-e text, or hands them to an emitter that reads them itself,
 * and then offers a conference report. GeraNFeNotasFaturadas creates the form and calls gerarNFe,
 * which runs the steps in order: parameters, search, header query, text of each invoice, log and
 * file, list of refusals, preview. The selection reaches the queries through key lists: key 1 has
 * to be filled before Q_NF opens, and key 2 is filled while Q_NF is walked and stays until the
 * preview has run. The log rows and the file stand or fall together. The report built by
 * criaRelatorio reopens its own queries through callbacks while it prints.
 */
#include "edoc/nfe_txt/U_NFe.h"

#include "edoc/U_eDoc_ImpressaoUtil.h"
#include "edoc/nfe_txt/NFeConsultas.h"
#include "edoc/nfe_txt/NFeTexto.h"
#include "edoc/nfe_txt/U_NFe_Msg.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/U_Preview.h"
#include "module/DataModule_Library.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "print/Report.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace edoc_impressao;

// GeraNFeNotasFaturadas points this at its form for the length of a call and sets it back to null
// afterwards, even when the call throws.
TF_NFe *F_NFe = nullptr;

namespace {

// A step's failure raised again with its prefix, a carriage return and the failure's message.
template <typename F>
void guardado(const QString &prefixo, F &&passo)
{
    // EAbort has its own handler ahead of the general one, so it goes on without a prefix and
    // keeps its type. Exceptions that are not an Exception are not caught here and pass through as
    // they are.
    try {
        passo();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(prefixo + QLatin1Char('\r') + e.Message());
    }
}

// Takes out the characters Windows forbids in a file name without putting anything in their place:
// "A/B:C" becomes "ABC". Static keeps the expression compiled across calls.
QString semCaracteresDeArquivo(QString t)
{
    static const QRegularExpression proibidos(QStringLiteral(R"([\\/:*?"<>|])"));
    return t.remove(proibidos);
}

// What the search query gave for one selected invoice, kept so that step 10 can describe it even
// when the header query did not return it.
struct Encontrada {
    int sequencial;
    QString nota, serie, destinatario;
};

}  // namespace

// The load-list part follows the time with no separator, so it brings its own brackets. For 120,
// 123, user ANA, 5 March 2024 14:30:07 and "(Romaneio_77)" the result is
// "NFe_120-123_ANA_05032024143007(Romaneio_77).txt"; an empty last part simply leaves
// "...143007.txt".
QString NomeArquivoNFe(qint64 menor, qint64 maior, const QString &usuario, const QDateTime &quando, const QString &romaneio)
{
    return QStringLiteral("NFe_") + QString::number(menor) + QLatin1Char('-') + QString::number(maior) + QLatin1Char('_')
         + semCaracteresDeArquivo(usuario) + QLatin1Char('_') + quando.toString(QStringLiteral("ddMMyyyyHHmmss")) + semCaracteresDeArquivo(romaneio)
         + QStringLiteral(".txt");
}

TF_NFe::TF_NFe(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_NFe"));
    SetCaption(QStringLiteral(" Nota Fiscal Eletrônica"));
    auto *v = new QVBoxLayout(this);
    lblBuscandoNFs = new TLabel(this, QStringLiteral("Buscando dados das Notas Fiscais"));
    lblBuscandoNFs->setObjectName(QStringLiteral("lblBuscandoNFs"));
    lblMontandoNFe = new TLabel(this, QStringLiteral("Montando estrutura do arquivo NFe"));
    lblMontandoNFe->setObjectName(QStringLiteral("lblMontandoNFe"));
    lblGravandoNFe = new TLabel(this, QStringLiteral("Gravando arquivo NFe"));
    lblGravandoNFe->setObjectName(QStringLiteral("lblGravandoNFe"));
    // The labels start hidden; etapa shows each one as its step begins.
    for (TLabel *l : {lblBuscandoNFs, lblMontandoNFe, lblGravandoNFe}) {
        v->addWidget(l);
        l->hide();
    }
    GaugeProgressao = new QProgressBar(this);
    GaugeProgressao->setObjectName(QStringLiteral("GaugeProgressao"));
    v->addWidget(GaugeProgressao);
    resize(360, 140);

    // The queries are created with empty SQL. The three set just below have the same text for
    // every kind of invoice; the others get theirs in gerarNFe, once the kind is known.
    auto q = [this](const char *nome) { return consulta(this, nome, QString()); };
    Q_NF = q("Q_NF");
    Q_NFItem = q("Q_NFItem");
    Q_NF_Referenciadas = q("Q_NF_Referenciadas");
    Q_infCpl = q("Q_infCpl");
    Q_TotalNFP = q("Q_TotalNFP");
    Q_NPR = q("Q_NPR");
    Q_Titulo = q("Q_Titulo");
    Q_Parametros = q("Q_Parametros");
    Q_Busca = q("Q_Busca");
    Q_infCpl->SQL.SetText(nfe_txt::sqlInfCpl());
    Q_Titulo->SQL.SetText(nfe_txt::sqlTitulo());
    Q_Parametros->SQL.SetText(nfe_txt::sqlParametros());
    criaRelatorio();
}

// Moves the bold face from the finished step to the current one; either label may be null, for the
// first and the last step. A finished label loses its bold but stays visible.
void TF_NFe::etapa(TLabel *ativa, TLabel *anterior)
{
    if (anterior) {
        QFont f = anterior->font();
        f.setBold(false);
        anterior->setFont(f);
    }
    if (ativa) {
        QFont f = ativa->font();
        f.setBold(true);
        ativa->setFont(f);
        ativa->show();
    }
    // gerarNFe keeps the thread busy, so without this the changed labels would not be repainted
    // until it returned.
    Application()->ProcessMessages();
}

// Emitter type 2 goes through the whole text, log and file path; type 1 leaves the invoice loop
// early and only fills key 2. The nfini parameter is a local copy that counts upwards during the
// call, so the caller does not see the last number used.
void TF_NFe::gerarNFe(const TNronf &nronf, int count, const QString &tpnf, double nfini, int funcaoEmissor)
{
    // Refused before anything is written: a call beyond the selection's bounds or of a kind this
    // system does not write.
    if (count < 1 || count > MaximoNotas || count > int(nronf.size()))
        throw Exception(QStringLiteral("A geração da NF-e aceita de 1 a %1 notas por vez (foram %2).").arg(MaximoNotas).arg(count));
    // Holds the SQL texts and log table names of this kind. An empty text or a false flag in it
    // means that the kind has no such step, and the code below tests for that before each optional
    // query.
    nfe_txt::ConsultasTipo consultas;
    if (!nfe_txt::consultasDoTipo(tpnf, &consultas))
        throw Exception(QStringLiteral("Tipo de nota desconhecido para a geração da NF-e: %1").arg(tpnf));
    // Emptied before the work starts because the handler in step 9 takes a filled value as the
    // sign that the file is complete and committed.
    arquivoGerado.clear();

    // 1.
    GaugeProgressao->setMaximum(count);
    GaugeProgressao->setValue(0);
    lblBuscandoNFs->SetCaption(count < 2 ? QStringLiteral("Buscando dados da Nota Fiscal") : QStringLiteral("Buscando dados das Notas Fiscais"));
    lblBuscandoNFs->hide();
    lblMontandoNFe->hide();
    lblGravandoNFe->hide();

    // 2.
    Q_Parametros->Close();
    // Every setting read below is that of the current company, so the parameter is bound again on
    // each call.
    Q_Parametros->ParamByName(QStringLiteral("EMPRESA"))->SetValue(EmpresaAtual());
    Q_Parametros->Open();
    const QString pasta = Q_Parametros->FieldByName(QStringLiteral("PASTA_DESTINO_NFE"))->AsString();
    const int ambiente = Q_Parametros->FieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"))->AsInteger();
    const QString ip = Q_Parametros->FieldByName(QStringLiteral("IP_NFE"))->AsString().trimmed();
    const QString porta = Q_Parametros->FieldByName(QStringLiteral("PORTA_NFE"))->AsString().trimmed();
    // Decides the path: 1 stops each invoice after its key 2 entry, and only 2 builds text, writes
    // the file and lists what was not written.
    const int tipoEmissor = Q_Parametros->FieldByName(QStringLiteral("TIPO_EMISSOR"))->AsInteger();
    const bool danfeConferencia = Q_Parametros->FieldByName(QStringLiteral("IMPRIME_DANFE_CONFERENCIA"))->AsInteger() == 1;

    // 3. The selection under key 1, and what the list of those not written shows of each.
    std::vector<Encontrada> encontradas;
    // Cleared first so that entries of an earlier call do not join this selection.
    LimpaClausulaIn(1);
    Q_Busca->SQL.SetText(consultas.busca);
    for (int i = 0; i < count; ++i) {
        // Q_NF gets no parameter in step 4, so its selection has to come from this list, which
        // must be complete before that query opens.
        InsereClausulaIn(1, nronf[size_t(i)]);
        Q_Busca->Close();
        Q_Busca->ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetValue(nronf[size_t(i)]);
        Q_Busca->Open();
        // A number the search does not find gets no entry here, and the list in step 10 is drawn
        // from these entries alone.
        if (!Q_Busca->IsEmpty())
            encontradas.push_back({nronf[size_t(i)], Q_Busca->FieldByName(QStringLiteral("NOTA"))->AsString(),
                                   Q_Busca->FieldByName(QStringLiteral("SERIE"))->AsString(),
                                   Q_Busca->FieldByName(QStringLiteral("DESTINATARIO"))->AsString()});
    }

    // 4.
    Q_NF->Close();
    // The texts depend on the kind and are set once per call; items and references are then only
    // closed, bound and reopened for each invoice.
    Q_NF->SQL.SetText(consultas.nota);
    Q_NFItem->SQL.SetText(consultas.itens);
    Q_NF_Referenciadas->SQL.SetText(consultas.referenciadas);
    etapa(lblBuscandoNFs, nullptr);
    // Opened inside guardado so that a database error reaches the user with the step that failed
    // in front of it.
    guardado(QStringLiteral(" - Erro ao selecionar os dados da(s) nota(s): "), [&] { Q_NF->Open(); });

    QSet<int> devolvidas;  // the internal numbers the header query returned
    // An invoice for which textoNota gave no text, with the reason it reported.
    struct Recusada {
        int sequencial;
        QString motivo;
    };
    std::vector<Recusada> recusadas;
    // The text of one accepted invoice without a file header; the header is put in front when the
    // row is written.
    struct Log {
        int sequencial;
        QString texto;
    };
    std::vector<Log> logs;
    QString textoArquivo;
    int geradas = 0;
    // Starting values for a running minimum and maximum: the first accepted number replaces both.
    // They are used only when geradas is above zero, so the starting pair does not reach a file
    // name.
    qint64 menor = 999999999, maior = 0;
    QString parteRomaneio;

    if (!Q_NF->IsEmpty()) {
        // 5.
        if (funcaoEmissor == 1) {
            Show();
            etapa(lblMontandoNFe, lblBuscandoNFs);
        }
        // Key 2 must hold this call's NF-e only, because the conference report is drawn from it.
        LimpaClausulaIn(2);
        for (Q_NF->First(); !Q_NF->Eof(); Q_NF->Next()) {
            const int sequencial = Q_NF->FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsInteger();
            devolvidas.insert(sequencial);
            // An invoice without an NF-e identifier is left out of key 2 but still counts as
            // returned, since devolvidas was filled just before.
            if (!Q_NF->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->IsNull())
                InsereClausulaIn(2, Q_NF->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
            // 6. The emitter reads the invoices itself.
            if (tipoEmissor == 1)
                continue;
            // 7.
            GaugeProgressao->setValue(GaugeProgressao->value() + 1);
            // Lets the bar repaint between invoices. For emitter type 1 the loop has already moved
            // on, so the bar stays at zero.
            Application()->ProcessMessages();

            QString observacoes;
            // Kinds without this flag start from an empty text and skip the queries, including the
            // two for cattle purchases nested inside.
            if (consultas.observacoes)
                guardado(QStringLiteral(" - Erro ao selecionar as informações adicionais da nota: "), [&] {
                    Q_infCpl->Close();
                    Q_infCpl->ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetValue(sequencial);
                    Q_infCpl->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(Q_NF->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
                    Q_infCpl->ParamByName(QStringLiteral("TPNF"))->SetValue(tpnf);
                    Q_infCpl->Open();
                    // Each row is followed by a space, so "A" and "B" give "A B " and the next
                    // part can be appended directly.
                    for (Q_infCpl->First(); !Q_infCpl->Eof(); Q_infCpl->Next())
                        observacoes += Q_infCpl->FieldByName(QStringLiteral("OBSERVACAO"))->AsString() + QLatin1Char(' ');
                    // A cattle purchase also states its producer invoices' total and the
                    // settlement's promissory notes.
                    if (!consultas.totalNfp.isEmpty()) {
                        Q_TotalNFP->Close();
                        Q_TotalNFP->SQL.SetText(consultas.totalNfp);
                        // The three parameters have the same names as fields of the header row, so
                        // one loop binds them all from the current invoice.
                        for (const char *p : {"SEQUENCIAL_NOTA", "ID_PROPRIEDADE_RURAL", "ID_ORDEM_COMPRA_GADO"})
                            Q_TotalNFP->ParamByName(QString::fromLatin1(p))->SetValue(Q_NF->FieldByName(QString::fromLatin1(p))->Value());
                        Q_TotalNFP->Open();
                        observacoes += Q_TotalNFP->FieldByName(QStringLiteral("NFP_VALOR_TOTAL"))->AsString();
                        Q_NPR->Close();
                        Q_NPR->SQL.SetText(consultas.npr);
                        Q_NPR->ParamByName(QStringLiteral("ID_ACERTO"))->SetValue(Q_NF->FieldByName(QStringLiteral("ID_ACERTO"))->Value());
                        Q_NPR->Open();
                        // The heading is written only when there is at least one note, so a
                        // settlement without notes adds nothing after the total.
                        if (!Q_NPR->IsEmpty())
                            observacoes += QStringLiteral(" Desdobramento da(s) NPR(s).:");
                        for (Q_NPR->First(); !Q_NPR->Eof(); Q_NPR->Next())
                            observacoes += Q_NPR->FieldByName(QStringLiteral("NPR"))->AsString();
                    }
                });
            // Cuts what has been gathered so far. The references are worked in later by
            // observacoesComReferencias, which receives this shortened text.
            observacoes = observacoes.left(nfe_txt::MaximoObservacoes);

            // In homologation the next form number is taken only by an invoice the layout accepts
            // (below): a refused one leaves it to the next.
            const bool numeroDoFormulario = tpnf == QLatin1String("F") && nfini > -1 && ambiente == 2;
            // Leading zeros disappear ("000123" gives 123), and text that is not a number gives 0.
            // When numeroDoFormulario holds, the value is replaced by nfini, rounded rather than
            // truncated so that a double slightly under 42 still gives 42.
            qint64 numero = Q_NF->FieldByName(QStringLiteral("NNF"))->AsString().toLongLong();
            if (numeroDoFormulario)
                numero = qint64(std::llround(nfini));
            // From here on only the file path is served, so the item, reference and title queries
            // are not run for another emitter type.
            if (tipoEmissor != 2)
                continue;

            nfe_txt::Nota nota;
            nota.tipo = tpnf;
            nota.cabecalho = nfe_txt::linhaAtual(Q_NF);
            nota.numero = numero;
            nota.observacoes = observacoes;
            // An empty text marks a kind that has no referenced invoices.
            if (!consultas.referenciadas.isEmpty()) {
                guardado(QStringLiteral(" - Erro ao selecionar os dados da(s) nota(s) referenciada(s): "), [&] {
                    Q_NF_Referenciadas->Close();
                    Q_NF_Referenciadas->ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetValue(sequencial);
                    Q_NF_Referenciadas->Open();
                    for (Q_NF_Referenciadas->First(); !Q_NF_Referenciadas->Eof(); Q_NF_Referenciadas->Next())
                        nota.referenciadas.push_back(nfe_txt::linhaAtual(Q_NF_Referenciadas));
                });
                // Has to follow the loop above, since it builds the new observations from the
                // references just collected.
                nota.observacoes = nfe_txt::observacoesComReferencias(tpnf, nota.observacoes, nota.referenciadas);
            }
            guardado(QStringLiteral(" - Erro ao selecionar os dados do(s) item(ns) da nota: "), [&] {
                Q_NFItem->Close();
                Q_NFItem->ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetValue(sequencial);
                Q_NFItem->Open();
                for (Q_NFItem->First(); !Q_NFItem->Eof(); Q_NFItem->Next())
                    nota.itens.push_back(nfe_txt::linhaAtual(Q_NFItem));
            });
            // Only kinds F and A read titles; for the others nota.titulos stays empty.
            if (tpnf == QLatin1String("F") || tpnf == QLatin1String("A"))
                guardado(QStringLiteral(" - Erro ao selecionar as informações do(s) título(s): "), [&] {
                    Q_Titulo->Close();
                    Q_Titulo->ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetValue(sequencial);
                    // Binds the number the invoice will carry in the file, which in homologation
                    // is the one taken from nfini and not the header's NNF.
                    Q_Titulo->ParamByName(QStringLiteral("NFAT"))->SetValue(numero);
                    Q_Titulo->Open();
                    for (Q_Titulo->First(); !Q_Titulo->Eof(); Q_Titulo->Next())
                        nota.titulos.push_back(nfe_txt::linhaAtual(Q_Titulo));
                });
            QString motivo;
            // An empty text means that the layout refused the invoice, with the reason in motivo.
            // Accents go here, before the text is stored, so that the log row and the file hold
            // the same characters.
            const QString texto = TiraAcentos(nfe_txt::textoNota(nota, &motivo));
            if (texto.isEmpty()) {
                // A refused invoice touches neither the counters, the number range nor the file
                // text; the remaining invoices are still processed.
                recusadas.push_back({sequencial, motivo});
                continue;
            }
            // With nfini at 500 and three invoices of which the second is refused, the first takes
            // 500, the second is tried with 500 + 1 = 501 and leaves it, and the third is written
            // as 501.
            if (numeroDoFormulario)
                nfini += 1;
            ++geradas;
            // Only accepted invoices widen the range, so the file name states the lowest and
            // highest numbers that are really in the file.
            menor = std::min(menor, numero);
            maior = std::max(maior, numero);
            // Overwritten on each pass: the name carries the load list of the last accepted
            // invoice of the call.
            if (tpnf == QLatin1String("F"))
                parteRomaneio = QStringLiteral("(Romaneio_") + Q_NF->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString() + QLatin1Char(')');
            logs.push_back({sequencial, texto});
            textoArquivo += texto;
        }
        // 8.
        etapa(lblGravandoNFe, lblMontandoNFe);

        // 9. The call's log rows go in one transaction that is committed once the file is written:
        // a failure leaves neither the file nor any row of the call.
        if (tipoEmissor == 2 && geradas > 0) {
            TDatabase *db = DataModule_Library->Database1;
            // When the caller already has a transaction open, this call neither commits nor rolls
            // back; the log rows then share the fate of the caller's work.
            const bool propria = !db->InTransaction();
            if (propria)
                db->StartTransaction();
            // Stays empty until the path is known, which tells the handler below whether there can
            // be a file to remove.
            QString caminho;
            try {
                guardado(QStringLiteral(" - Erro ao registro de log: "), [&] {
                    // Chooses between insert and update for each invoice, so generating an invoice
                    // again replaces its logged text instead of adding a second row.
                    auto existe = NovaConsulta(QStringLiteral("SELECT COUNT(*) N FROM %1 WHERE %2 = :NOTA").arg(consultas.tabelaLog, consultas.chaveLog));
                    // One log table has an identifier of its own, drawn from a sequence, and so
                    // needs a separate statement. The others are written by table and key column
                    // name. Both forms use the parameters NOTA and NFE, as the update does, so the
                    // loop can bind whichever is chosen in the same way.
                    auto insere = NovaConsulta(
                        consultas.tabelaLog == QLatin1String("NOVRA_MAT.ARQUIVO_TEXTO_NFE")
                            ? QStringLiteral("INSERT INTO NOVRA_MAT.ARQUIVO_TEXTO_NFE (ID_ARQUIVO_TEXTO_NFE, SEQUENCIAL_NOTA_SAIDA, NFE, DATA_CRIACAO, USUARIO_CRIACAO)\n"
                                             "VALUES (NOVRA_MAT.SQ_ARQUIVO_TEXTO_NFE.NEXTVAL, :NOTA, :NFE, SYSDATE, USER)")
                            : QStringLiteral("INSERT INTO %1 (%2, NFE, DATA_CRIACAO, USUARIO_CRIACAO) VALUES (:NOTA, :NFE, SYSDATE, USER)")
                                  .arg(consultas.tabelaLog, consultas.chaveLog));
                    auto atualiza = NovaConsulta(QStringLiteral("UPDATE %1 SET NFE = :NFE, DATA_CRIACAO = SYSDATE, USUARIO_CRIACAO = USER WHERE %2 = :NOTA")
                                                     .arg(consultas.tabelaLog, consultas.chaveLog));
                    for (const Log &l : logs) {
                        // The hook is tested first because calling an empty std::function throws.
                        // An exception from the hook takes the same way out as a failed insert and
                        // undoes the whole call.
                        if (antesDoLog)
                            antesDoLog(l.sequencial);
                        // Each row holds a complete one-invoice file, hence the header for 1,
                        // while the file on disk gets a single header for all invoices. This local
                        // hides the guardado template inside the loop.
                        const QString guardado = nfe_txt::cabecalhoArquivo(1) + l.texto;
                        existe->Close();
                        existe->ParamByName(QStringLiteral("NOTA"))->SetValue(l.sequencial);
                        existe->Open();
                        TQuery *q = existe->FieldByName(QStringLiteral("N"))->AsInteger() > 0 ? atualiza.get() : insere.get();
                        q->ParamByName(QStringLiteral("NOTA"))->SetValue(l.sequencial);
                        q->ParamByName(QStringLiteral("NFE"))->SetAsString(guardado);
                        q->ExecSQL();
                    }
                });
                // Named only after the log rows are in place, so a failure while logging happens
                // before any file exists.
                const QString nome = NomeArquivoNFe(menor, maior, UsuarioBanco(), DataHoraServidor(), parteRomaneio);
                caminho = QDir(pasta).filePath(nome);
                QFile arquivo(caminho);
                // Truncate means that an existing file of the same name is replaced, not appended
                // to.
                if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    throw Exception(QStringLiteral("Erro de E/S ao criar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
                // The header states the number of invoices accepted, not the number selected.
                // Latin-1 uses one byte per character.
                const QByteArray bytes = (nfe_txt::cabecalhoArquivo(geradas) + textoArquivo).toLatin1();
                // QFile buffers its writes, so a full disk or a lost network share may show up
                // only at the flush; testing it here finds the failure before the commit.
                if (arquivo.write(bytes) != bytes.size() || !arquivo.flush()) {
                    // Read before the close, which can reset the error text.
                    const QString erro = arquivo.errorString();
                    arquivo.close();
                    QFile::remove(caminho);
                    // The partial file is already removed, so the cleared path keeps the handler
                    // below from trying again.
                    caminho.clear();
                    throw Exception(QStringLiteral(" - Erro ao salvar o arquivo: ") + nome + QLatin1Char('\r') + QStringLiteral("Verifique se o caminho ") + pasta
                                    + QStringLiteral(" está acessível.") + QLatin1Char('\r') + erro);
                }
                arquivo.close();
                // Comes after the file is written and closed. If the commit itself fails, the
                // handler still removes the file, because arquivoGerado is not yet set.
                if (propria)
                    db->Commit();
                // From this point the call counts as done: the handler would no longer delete the
                // file, even if showing the message failed.
                arquivoGerado = caminho;
                MessageBox(QStringLiteral("Arquivo ") + nome + QStringLiteral(" gerado com sucesso!") + QLatin1Char('\r') + QStringLiteral("Salvo em: ") + pasta,
                           QStringLiteral(".:: Informação ::."), MB_OK | MB_ICONINFORMATION);
            } catch (...) {
                // The second test matters after a commit, when there is no transaction left to
                // roll back.
                if (propria && db->InTransaction())
                    db->Rollback();
                // By now the QFile of the try block has been destroyed and its handle closed,
                // which Windows needs before it will delete the file.
                if (!caminho.isEmpty() && arquivoGerado.isEmpty())
                    QFile::remove(caminho);
                throw;
            }
        }
        etapa(nullptr, lblGravandoNFe);
    }

    // 10. The invoices not written: those the header query left out, and those the layout refused.
    if (tipoEmissor == 2) {
        // If 10, 11 and 12 were found, the header query returned 10 and 12, and the layout refused
        // 12, the list shows 11 with no reason and 12 with its reason.
        TMnota naoGeradas;
        for (const Encontrada &e : encontradas) {
            QString motivo;
            bool listada = !devolvidas.contains(e.sequencial);
            for (const Recusada &r : recusadas)
                if (r.sequencial == e.sequencial) {
                    listada = true;
                    motivo = r.motivo;
                }
            if (listada)
                naoGeradas.push_back({QString::number(e.sequencial), QStringLiteral("Nota: ") + e.nota, QStringLiteral("Série: ") + e.serie,
                                      QStringLiteral("Destinatário: ") + e.destinatario, motivo});
        }
        if (!naoGeradas.empty()) {
            // Created without an owner, so the unique_ptr alone releases it. ShowModal holds the
            // export here until the user closes the list.
            std::unique_ptr<TF_NFe_Msg> msg(CreateForm<TF_NFe_Msg>(nullptr));
            msg->preencher_grid(naoGeradas, int(naoGeradas.size()));
            msg->ShowModal();
        }
    }

    // 11.
    Close();

    // 12. The conference DANFE of the invoices found.
    const bool conferencia = funcaoEmissor == 1 && danfeConferencia;
    // Remembers whether the report had any invoice, so that the question about transmitting is not
    // asked over an empty preview.
    bool mostrouNotas = false;
    if (conferencia) {
        Relatorio->DeviceType = QStringLiteral("Screen");
        Q_Relatorio->Close();
        Q_Relatorio->Open();
        mostrouNotas = !Q_Relatorio->IsEmpty();
        std::unique_ptr<TF_Preview> preview(CreateForm<TF_Preview>(this));
        preview->Execute(Relatorio);
        carregaLogo(ppImage2);
    }

    // 13.
    if (conferencia && tipoEmissor == 1 && mostrouNotas
        && MessageBox(QStringLiteral("NF-e(s) gerada(s) com sucesso!") + QLatin1Char('\r') + QStringLiteral("Deseja transmití-la(s)?"),
                      QStringLiteral(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION) == IDYES)
        AbreEndereco(QStringLiteral("http://") + ip + QLatin1Char(':') + porta + QStringLiteral("/novra-nfe/"));

    // 14.
    LimpaClausulaIn(2);
}

// Lays out one page per invoice: the parties and the number in the group header, the totals in the
// detail band, and two subreports for items and invoice instalments. The subreports' queries have
// a NOTA parameter and no link of their own to the main query; the BeforePrint callbacks bind it.
void TF_NFe::criaRelatorio()
{
    Q_Relatorio = consulta(this, "Q_Relatorio", nfe_txt::sqlRelatorio());
    Q_Relatorio->AddField(QStringLiteral("DATA_EMISSAO"), TFieldType::DateTime);
    Q_RelatorioItens = consulta(this, "Q_RelatorioItens",
                                QStringLiteral("SELECT /*PRG #8110*/ I.CPROD_I02, I.XPROD_I04, I.NCM_I05, I.CFOP_I08, I.UCOM_I09, I.QCOM_I10,\n"
                                               "       TO_NUMBER(I.VALOR_UNITARIO) VALOR_UNITARIO_NUMERO, I.VPROD_I11, I.VBC_N15, I.VICMS_N17, I.PICMS_N16\n"
                                               "  FROM NOVRA_NFE.VW_ITEM_NFE2 I WHERE I.ID_NOTA_FISCAL = :NOTA ORDER BY I.NITEM_H02"));
    Q_RelatorioFatura = consulta(this, "Q_RelatorioFatura",
                                 QStringLiteral("SELECT /*PRG #8110*/ F.* FROM NOVRA_NFE.VW_FATURA2 F WHERE F.ID_NOTA_FISCAL = :NOTA"));

    Relatorio = new TCustomReport(this);
    Relatorio->SetName(QStringLiteral("Relatorio"));
    Relatorio->DataSet = Q_Relatorio;
    TReportBand *titulo = Relatorio->Band(TBandType::rbTitle);
    titulo->Height = 12;
    ppImage2 = logo(titulo);
    rotulo(titulo, 40, 2, 140, QStringLiteral("DANFE - Documento para Conferência"), true);
    // A change of ID_NOTA_FISCAL closes the group and, with NewPage, starts the next invoice on a
    // fresh page.
    TReportGroup *g = Relatorio->AddGroup(QStringLiteral("ID_NOTA_FISCAL"));
    g->NewPage = true;
    g->Header()->Height = 40;
    TReportBand *c = g->Header();
    // The rows of this band are 5 apart, from 0 to 35, which fills its height of 40; another row
    // needs a taller band.
    texto(c, Q_Relatorio, QStringLiteral("EMITENTE"), 0, 0, 110);
    texto(c, Q_Relatorio, QStringLiteral("CNPJ_EMITENTE"), 115, 0, 60);
    texto(c, Q_Relatorio, QStringLiteral("ENDERECO_EMITENTE"), 0, 5, 110);
    texto(c, Q_Relatorio, QStringLiteral("CIDADE_EMITENTE"), 0, 10, 110);
    texto(c, Q_Relatorio, QStringLiteral("FONE_EMITENTE"), 115, 10, 60);
    rotulo(c, 0, 15, 12, QStringLiteral("Nº"));
    texto(c, Q_Relatorio, QStringLiteral("NUMERO_DOCUMENTO"), 12, 15, 30);
    rotulo(c, 45, 15, 14, QStringLiteral("Série"));
    texto(c, Q_Relatorio, QStringLiteral("SERIE"), 60, 15, 15);
    texto(c, Q_Relatorio, QStringLiteral("CHAVE"), 80, 15, 110);
    texto(c, Q_Relatorio, QStringLiteral("NATOP"), 0, 20, 110);
    texto(c, Q_Relatorio, QStringLiteral("PAGAMENTO"), 115, 20, 60);
    texto(c, Q_Relatorio, QStringLiteral("DESTINATARIO"), 0, 25, 110);
    texto(c, Q_Relatorio, QStringLiteral("CNPJ_DESTINATARIO"), 115, 25, 60);
    texto(c, Q_Relatorio, QStringLiteral("ENDERECO_DESTINATARIO"), 0, 30, 110);
    texto(c, Q_Relatorio, QStringLiteral("CIDADE_DESTINATARIO"), 115, 30, 50);
    texto(c, Q_Relatorio, QStringLiteral("TRANSPORTADORA"), 0, 35, 110);
    texto(c, Q_Relatorio, QStringLiteral("CNPJ_TRANSPORTADORA"), 115, 35, 60);
    g->Header()->BeforePrint = [this](TReportBand *, bool &) { ppGroupHeaderBand2BeforePrint(); };
    TReportBand *detalhe = Relatorio->Band(TBandType::rbDetail);
    detalhe->Height = 20;
    rotulo(detalhe, 0, 0, 25, QStringLiteral("Valor Total:"));
    texto(detalhe, Q_Relatorio, QStringLiteral("VNF"), 27, 0, 35);
    rotulo(detalhe, 65, 0, 25, QStringLiteral("Base ICMS:"));
    texto(detalhe, Q_Relatorio, QStringLiteral("VBC_W03"), 92, 0, 30);
    rotulo(detalhe, 125, 0, 25, QStringLiteral("Valor ICMS:"));
    texto(detalhe, Q_Relatorio, QStringLiteral("VICMS_W04"), 152, 0, 30);
    // The items start at 6 and take 5, ending at 11; the instalments start at 13 and end at 18,
    // inside the band's 20. Moving one means checking the other and the band's height.
    auto *itens = new TReportSubReport(detalhe);
    itens->Top = 6;
    itens->Height = 5;
    itens->Report()->DataSet = Q_RelatorioItens;
    TReportBand *item = itens->Report()->Band(TBandType::rbDetail);
    item->Height = 5;
    texto(item, Q_RelatorioItens, QStringLiteral("CPROD_I02"), 0, 0, 20);
    texto(item, Q_RelatorioItens, QStringLiteral("XPROD_I04"), 22, 0, 80);
    texto(item, Q_RelatorioItens, QStringLiteral("CFOP_I08"), 104, 0, 12);
    texto(item, Q_RelatorioItens, QStringLiteral("QCOM_I10"), 118, 0, 25);
    texto(item, Q_RelatorioItens, QStringLiteral("VPROD_I11"), 145, 0, 30);
    auto *faturas = new TReportSubReport(detalhe);
    faturas->Top = 13;
    faturas->Height = 5;
    faturas->Report()->DataSet = Q_RelatorioFatura;
    TReportBand *fatura = faturas->Report()->Band(TBandType::rbDetail);
    fatura->Height = 5;
    texto(fatura, Q_RelatorioFatura, QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 0, 0, 40);
    texto(fatura, Q_RelatorioFatura, QStringLiteral("DATA_VENCIMENTO"), 45, 0, 30, QStringLiteral("dd/mm/yyyy"));
    texto(fatura, Q_RelatorioFatura, QStringLiteral("VALOR_PARCELA"), 80, 0, 30, QStringLiteral("#,0.00"));
    detalhe->BeforePrint = [this](TReportBand *, bool &) { ppDetailBand2BeforePrint(); };
    Relatorio->BeforePrint = [this](TCustomReport *) { RelatorioBeforePrint(); };
}

// Reopens the main query so that a print run starts from the current contents of key 2 and not
// from rows fetched earlier.
void TF_NFe::RelatorioBeforePrint()
{
    Q_Relatorio->Close();
    Q_Relatorio->Open();
}

// Runs with the group header, so the instalments of the invoice are ready before the detail band
// that prints them.
void TF_NFe::ppGroupHeaderBand2BeforePrint()
{
    Q_RelatorioFatura->Close();
    Q_RelatorioFatura->ParamByName(QStringLiteral("NOTA"))->SetValue(Q_Relatorio->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    Q_RelatorioFatura->Open();
}

// Runs just before the detail band, so its items subreport reads the invoice the main query stands
// on and not the previous one.
void TF_NFe::ppDetailBand2BeforePrint()
{
    Q_RelatorioItens->Close();
    Q_RelatorioItens->ParamByName(QStringLiteral("NOTA"))->SetValue(Q_Relatorio->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    Q_RelatorioItens->Open();
}

void GeraNFeNotasFaturadas(QWidget *dono, const std::vector<int> &chaves, int quantidade, const QString &tpnf, double nfini, int funcaoEmissor)
{
    F_NFe = CreateForm<TF_NFe>(dono);
    // The destructor releases the form on every way out, so an exception from gerarNFe reaches the
    // caller without leaving F_NFe pointing at a form of a finished call.
    struct Libera {
        ~Libera()
        {
            delete F_NFe;
            F_NFe = nullptr;
        }
    } libera;
    // The window is shown whatever funcaoEmissor is; gerarNFe closes it before the conference
    // preview.
    F_NFe->Show();
    F_NFe->gerarNFe(chaves, quantidade, tpnf, nfini, funcaoEmissor);
}
