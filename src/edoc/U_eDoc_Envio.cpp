// NF-e sending: one batch of TX2 text posted to the service, consulted once, and each note's
// answer written to its row; "Resolve" settles the notes still in processing; the situation
// setters every flow shares.
#include "edoc/U_eDoc.h"

#include "db/DatabaseError.h"
#include "db/Database.h"
#include "module/DataModule_Library.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QRegularExpression>

namespace {

// One statement (or block) that commits its own change; a failure raises `mensagem`, a carriage
// return and the database's text.
void executa(QObject *dono, const QString &sql, const QList<QPair<QString, QVariant>> &parametros, const QString &mensagem, bool comCommit = true)
{
    try {
        TQuery q(dono);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.SetText(sql);
        for (const auto &p : parametros)
            q.ParamByName(p.first)->SetValue(p.second);
        q.ExecSQL();
        TDatabase *db = DataModule_Library ? DataModule_Library->Database1 : nullptr;
        if (comCommit && db && db->InTransaction())
            db->Commit();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(mensagem + QLatin1Char('\r') + QString::fromUtf8(e.what()));
    }
}

QStringList linhasResposta(const QString &resposta)
{
    QStringList linhas;
    for (const QString &l : resposta.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        if (!l.trimmed().isEmpty())
            linhas << l;
    return linhas;
}

const char *const kCamposLote =
    "Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario"
    "&Visao=TspdNFe&Filtro=lote=";

}  // namespace

// --- Buttons ---------------------------------------------------------------------------------

namespace {

// The billing-date control, the refusal without the service, and the operation buttons off while
// the flow of the NF-e tabs runs (the other kinds route to their own flows).
void operacaoNFe(TF_eDoc *f, const QString &evento, const std::function<void()> &fluxo)
{
    f->verificarDataFaturamento();
    if (f->FSemControle) {
        MessageBox(QStringLiteral("Atenção! \"Não poder ser efetuado o ") + evento + QStringLiteral("\"! Processo sem Controle."), f->Caption(),
                   MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    f->habilitarBotoes(false, false);
    try {
        if (!f->abaMDFeAtiva() && (f->abaCTeAtiva() || f->abaNFSeAtiva() || f->PageControl1->ActivePage() != f->TabSheetViagem))
            fluxo();
    } catch (...) {
        f->habilitarBotoes(true, true);
        throw;
    }
    f->habilitarBotoes(true, true);
}

}  // namespace

void TF_eDoc::btnEnviaClick(QObject *)
{
    operacaoNFe(this, QStringLiteral("Envio do Documento Fiscal"), [this] {
        if (abaCTeAtiva())
            return enviarFacade();
        if (abaNFSeAtiva())
            return enviarNFSeFacade(selecionarNFSe());
        enviarNFe(selecionarNFe());
        if (PageControl1->ActivePage() == TabSheetRomaneio) {
            // The selection as the batch left it: the carriers hear of the notes now authorised.
            Q_NFeSelecionada->Close();
            Q_NFeSelecionada->Open();
            EnviarEmailTransportadora(Q_NFeSelecionada);
            enviarArquivosExpedicao(Q_NFeSelecionada);
        }
    });
}

void TF_eDoc::btnResolveClick(QObject *)
{
    operacaoNFe(this, QStringLiteral("Evento de Resolver"), [this] { resolverFacade(); });
}

// --- Sending ---------------------------------------------------------------------------------

void TF_eDoc::enviarNFe(TQuery *query)
{
    if (!verificaSelecaoEnvio(QStringLiteral("E")))
        return;
    if (!query->IsEmpty())
        consultarStatusNFe();
    RichProgresso->Clear();
    const bool romaneio = PageControl1->ActivePage() == TabSheetRomaneio;
    try {
        if (romaneio) {
            validarPreAutorizacoesSupplierPay();
            consultarVendasCartao();
            // A card sale its pre-authorisation does not cover has left the selection.
            query->Close();
            query->Open();
        }
        if (!query->IsEmpty())
            enviarLoteNFe(query);
        if (romaneio) {
            enviarFaturamentoSupplierPay();
            solicitarBoletosSupplierPay();
            capturarVendasCartao();
        }
        exibirLog(QString(), clr::clBlack);
        gerarBoletosAposEnvio(query);
        remarcarNotas(query);
        if (utilizaSistemaMonitoramento)
            enviarXMLMonitoramentoViagem();
        if (utilizaIntegracaoSafeTrace)
            enviarXMLSafeTrace();
    } catch (const EAbort &) {
        remarcarNotas(query);
        throw;
    } catch (const std::exception &e) {
        remarcarNotas(query);
        exibirLog(QString(), clr::clRed);
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

TRetornoManager TF_eDoc::enviarLoteNFe(TQuery *query)
{
    TRetornoManager retorno;
    QString automatico;
    consultarNumeroAutomatico(QStringLiteral("NFE"), automatico);
    if (automatico.trimmed() == QLatin1String("1"))
        throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r      automática ativa no ManagerEdoc."));
    if (PageControl1->ActivePage() == TabSheetOrdemCompra) {
        int entradas = 0, saidas = 0;
        for (query->First(); !query->Eof(); query->Next())
            (query->FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger() == 0 ? entradas : saidas)++;
        if (entradas > 0 && saidas > 0) {
            MessageBox(QStringLiteral("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!"), Caption(), MB_OK | MB_ICONERROR);
            return retorno;
        }
    }
    exibirLog(QStringLiteral("Montando lote de envio NFe..."), clr::clBlack);
    m_csrtAusenteAvisado.clear();  // a missing technician code is said once per batch
    // Each batch reads the company's parameters afresh; its notes share them.
    Q_Parametros->Close();
    QStringList lote;
    const double numeroLote = gerarNumeroLote(lote);
    lote << QStringLiteral("Formato=tx2");
    // The keys as built: the answer's lines are matched against them.
    QMap<QString, int> notasPorChave;
    {
        // The notes' stored copies are written together once the batch's texts are made.
        std::vector<int> notas;
        for (query->First(); !query->Eof(); query->Next())
            notas.push_back(query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger());
        LoteTX2NFe copias(*this, notas);
        for (query->First(); !query->Eof(); query->Next()) {
            TNFe nota;
            nota.id_nota = query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
            if (query->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1)
                aplicarFormaEmissaoNFe(nota);
            setarSituacaoNFeProcessamento(nota.id_nota);
            validarRegraTransportadora(nota.id_nota);
            gerarTX2NFe(nota);
            lote << nota.NFe;
            notasPorChave.insert(nota.chave_acesso, nota.id_nota);
            exibirLog(QStringLiteral("NFe ") + query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() + QStringLiteral(" adicionado ao lote."),
                      clr::clBlack);
        }
    }
    exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), clr::clBlack);
    const QString envio = managerPost(QStringLiteral("nfe/envia"), {QStringLiteral("arquivo=") + CodificaURL(lote.join(QStringLiteral("\r\n")))});
    validaException(envio);
    exibirLog(QStringLiteral("Processando retorno..."), clr::clBlack);
    const QString resposta = managerGet(QStringLiteral("nfe/consulta?") + QString::fromLatin1(kCamposLote) + QString::number(qint64(numeroLote)));
    const QString modo = formaEmissaoNFe().descricao;
    for (const QString &linha : linhasResposta(resposta)) {
        // The key is the answer's second field, cut by the connection's delimiter.
        const QString chave = linha.section(delimitador, 1, 1).trimmed();
        if (!notasPorChave.contains(chave))
            continue;
        TRetornoManager r;
        tratarRetornoManager(notasPorChave.value(chave), chave, false, modo, linha, r);
        aplicarSituacaoNFe(r, true);
        exibirRetornoManager(r, QStringLiteral("NFe"));
        retorno = r;
    }
    return retorno;
}

TRetornoManager TF_eDoc::enviarUmaNFe(int id_nota, const QString &chave)
{
    exibirLog(QStringLiteral("Envio NFe..."), clr::clBlack);
    Q_Parametros->Close();
    QStringList lote;
    const double numeroLote = gerarNumeroLote(lote);
    lote << QStringLiteral("Formato=tx2");
    setarSituacaoNFeProcessamento(id_nota);
    TNFe nota;
    nota.id_nota = id_nota;
    gerarTX2NFe(nota);
    lote << nota.NFe << QStringLiteral("ignorarmodo=true");
    exibirLog(QStringLiteral("Enviando NFe...aguardando retorno da SEFAZ"), clr::clBlack);
    const QString envio = managerPost(QStringLiteral("nfe/envia"), {QStringLiteral("arquivo=") + CodificaURL(lote.join(QStringLiteral("\r\n")))});
    validaException(envio);
    exibirLog(QStringLiteral("Processando retorno..."), clr::clBlack);
    const QString resposta = managerGet(QStringLiteral("nfe/consulta?") + QString::fromLatin1(kCamposLote) + QString::number(qint64(numeroLote)));
    TRetornoManager r;
    const QStringList linhas = linhasResposta(resposta);
    tratarRetornoManager(id_nota, chave, false, formaEmissaoNFe().descricao, linhas.isEmpty() ? QString() : linhas.first(), r);
    aplicarSituacaoNFe(r, false);
    exibirRetornoManager(r, QStringLiteral("NFe"));
    return r;
}

void TF_eDoc::aplicarSituacaoNFe(const TRetornoManager &retorno, bool reenviar)
{
    const QString s = retorno.situacao;
    if (s == QLatin1String("A")) {
        setarSituacaoNFeAutorizada(retorno);
        gravarXMLNFe(retorno);
    } else if (s == QLatin1String("G")) {
        setarSituacaoNFeDenegada(retorno.id_documento);
    } else if (s == QLatin1String("C")) {
        setarSituacaoNFeCancelada(retorno);
    } else if (s == QLatin1String("P")) {
        setarSituacaoNFeProcessamento(retorno.id_documento);
        validarRegraTransportadora(retorno.id_documento);
        if (retorno.EPEC && reenviar) {
            descartarNFe(retorno.chaveAcesso);
            enviarUmaNFe(int(retorno.id_documento), retorno.chaveAcesso);
        }
    } else if (s == QLatin1String("D")) {
        descartarNFe(retorno.chaveAcesso);
        setarSituacaoNFeDigitacao(retorno.id_documento);
        setarFormaEmissaoNota(retorno.id_documento, 1);
    }
}

// --- Resolve and discard ---------------------------------------------------------------------

void TF_eDoc::resolverNFeFacade(TQuery *Q_Notas)
{
    RichProgresso->Clear();
    const int forma = formaEmissaoNFe().codigo;
    if (forma != 1 && forma != 3) {
        MessageBox(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (!verificaSelecaoEnvio(QStringLiteral("R")))
        return;
    try {
        if (!Q_Notas->IsEmpty())
            consultarStatusNFe();
        for (Q_Notas->First(); !Q_Notas->Eof(); Q_Notas->Next()) {
            const int id = Q_Notas->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
            const QString chave = Q_Notas->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed();
            if (!chave.isEmpty()) {
                resolverUmaNFe(id, chave);
            } else {
                exibirLog(QStringLiteral("Resolvendo NFe..."), clr::clBlack);
                setarSituacaoNFeDigitacao(id);
                exibirLog(QStringLiteral("NFe Resolvida!!"), clr::clBlack);
            }
            exibirLog(QString(), clr::clBlack);
        }
        remarcarNotas(Q_Notas);
        enviarFaturamentoSupplierPay();
        solicitarBoletosSupplierPay();
        capturarVendasCartao();
        for (Q_Notas->First(); !Q_Notas->Eof(); Q_Notas->Next())
            cancelarSupplierPay(Q_Notas->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    } catch (const EAbort &) {
        remarcarNotas(Q_Notas);
        throw;
    } catch (const std::exception &e) {
        remarcarNotas(Q_Notas);
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

TRetornoManager TF_eDoc::resolverUmaNFe(int id_nota, const QString &chave)
{
    TRetornoManager r;
    try {
        exibirLog(QStringLiteral("Consultando NFe ..."), clr::clBlack);
        r = consultarNFe(chave, id_nota);
        static const QStringList pendentes = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"), QStringLiteral("ENVIADA"), QStringLiteral("RECEBIDA")};
        if (pendentes.contains(r.situacao.trimmed().toUpper())) {
            exibirLog(QStringLiteral("Setando parâmetros ..."), clr::clBlack);
            exibirLog(QStringLiteral("Resolvendo NFe..."), clr::clBlack);
            try {
                const QString resposta = managerPost(QStringLiteral("nfe/resolve"), {QStringLiteral("chaveNota=") + CodificaURL(chave)});
                validaException(resposta);
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &e) {
                const QString mensagem = QString::fromUtf8(e.what());
                // A note the service does not hold, or one held back by an expired certificate,
                // is not dropped: it can be sent again as it is.
                if (!mensagem.contains(QLatin1String("EspdManNFeHandleNotFoundException")) &&
                    !mensagem.toUpper().contains(QLatin1String("CERTIFICADO VENCIDO"))) {
                    descartarNFe(chave);
                    setarFormaEmissaoNota(id_nota, 1);
                }
                setarSituacaoNFeDigitacao(id_nota);
                throw;
            }
            TRetornoManager lido;
            tratarRetornoManager(id_nota, chave, true, QString(), QString(), lido);
            r = lido;
        }
        exibirLog(QStringLiteral("Processando retorno..."), clr::clBlack);
        aplicarSituacaoNFe(r, true);
        exibirRetornoManager(r, QStringLiteral("NFe"));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
    return r;
}

void TF_eDoc::descartarNFe(const QString &chave)
{
    try {
        const QString resposta = managerPost(QStringLiteral("nfe/descarta"), {QStringLiteral("chaveNota=") + CodificaURL(chave)});
        validaException(resposta);
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Problemas ao descartar NFe do Manager e-Doc!") + QString::fromUtf8(e.what()));
    }
}

TRetornoManager TF_eDoc::consultarNFe(const QString &chave, double id) { return consultarDocumentoPorChave(int(id), chave); }

// --- Situation setters -----------------------------------------------------------------------

void TF_eDoc::setarSituacaoNFeProcessamento(double id_nota)
{
    executa(this,
            QStringLiteral("BEGIN UPDATE novra_nfe.nota_fiscal SET situacao = 'P', usuario_transmissao = TRIM(USER) WHERE id_nota_fiscal = :id_nota; "
                           "COMMIT; END;"),
            {{QStringLiteral("id_nota"), id_nota}}, QStringLiteral("Problemas ao setar a NFe em processamento"));
}

void TF_eDoc::setarSituacaoNFeDigitacao(double id_nota)
{
    executa(this, QStringLiteral("BEGIN UPDATE novra_nfe.nota_fiscal SET situacao = 'D' WHERE id_nota_fiscal = :id_nota; COMMIT; END;"),
            {{QStringLiteral("id_nota"), id_nota}}, QStringLiteral("Problemas ao setar a NFe em digitação"));
}

void TF_eDoc::setarSituacaoNFeDenegada(double id_nota)
{
    executa(this, QStringLiteral("BEGIN novra_nfe.pkg_nota_fiscal.denegar_nfe_facade(p_id_nota => :id_nota); COMMIT; END;"),
            {{QStringLiteral("id_nota"), id_nota}}, QStringLiteral("Problemas ao setar a situação da NFe para Denegada!"));
}

void TF_eDoc::setarSituacaoNFeAutorizada(const TRetornoManager &retorno)
{
    if (retorno.situacao != QLatin1String("A"))
        return;
    executa(this,
            QStringLiteral("BEGIN UPDATE novra_nfe.nota_fiscal SET situacao = 'A', "
                           "data_autorizacao = TO_DATE(:data_autorizacao, 'dd/MM/YYYY HH24:MI:ss'), numero_protocolo = :protocolo, "
                           "protocolo_autorizacao = :protocolo WHERE id_nota_fiscal = :id_nota; COMMIT; END;"),
            {{QStringLiteral("data_autorizacao"), retorno.dataAutorizacao.trimmed()},
             {QStringLiteral("protocolo"), retorno.protocolo.trimmed()},
             {QStringLiteral("id_nota"), retorno.id_documento}},
            QStringLiteral("Problemas ao setar a NFe para Autorizada"));
}

void TF_eDoc::validarRegraTransportadora(double id_nota)
{
    executa(this, QStringLiteral("BEGIN novra_nfe.pkg_nota_fiscal.validaregratransportadora(p_id_nota => :id_nota); END;"),
            {{QStringLiteral("id_nota"), id_nota}}, QStringLiteral("Problemas na Validação"), false);
}

void TF_eDoc::gravarXMLNFe(const TRetornoManager &retorno)
{
    QString xml = retorno.xmlDestinatario;
    if (xml.trimmed().isEmpty()) {
        try {
            xml = managerGet(QStringLiteral("nfe/xml?ChaveNota=") + CodificaURL(retorno.chaveAcesso));
        } catch (const std::exception &e) {
            throw Exception(QStringLiteral(" Falha ao obter o XML da NFe!\r") + QString::fromUtf8(e.what()));
        }
    }
    // A service exception is no document: the stored XML stays as it was.
    if (validaExceptionSemRetornarExcecao(xml)) {
        exibirLog(QStringLiteral("Atenção! O XML da NFe ") + retorno.numero_documento + QStringLiteral(" não foi obtido: ") + xml, clr::clRed);
        return;
    }
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("UPDATE /*PRG#4103*/ NOVRA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :xml WHERE ID_NOTA_FISCAL = :id_nota"));
    q.ParamByName(QStringLiteral("xml"))->SetAsString(xml);
    q.ParamByName(QStringLiteral("id_nota"))->SetValue(retorno.id_documento);
    q.ExecSQL();
}
