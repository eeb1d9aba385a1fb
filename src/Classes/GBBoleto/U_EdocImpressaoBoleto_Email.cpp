// The slip e-mail: one notification per title to the financial contacts of the customer's
// entity, with the company's template and the slip PDF attached, handed to the e-mail queue.
// Every title whose sender or recipients are missing is reported on its own and returns False;
// the titles after it are still queued.
#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"

#include "db/Query.h"
#include "edoc/U_eDoc.h"
#include "framework/U_Notify.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QFileInfo>

namespace {

// A null column becomes an empty string, so a missing template or address text travels on as
// blank.
QString textoColuna(TDataSet *d, const char *coluna)
{
    TField *f = d->FieldByName(QString::fromLatin1(coluna));
    return f->IsNull() ? QString() : f->AsString();
}

}  // namespace

// Reopens the shared qryEntidade for the entity and joins its addresses with semicolons. No rows
// give an empty string, which GerarNotificacaoEnvioBoleto treats as missing recipients.
QString TF_eDocImpressaoBoleto::EmailsFinanceiroEntidade(double IdEntidade)
{
    qryEntidade->Close();
    qryEntidade->ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(IdEntidade);
    qryEntidade->Open();
    QStringList enderecos;
    for (qryEntidade->First(); !qryEntidade->Eof(); qryEntidade->Next())
        enderecos << qryEntidade->FieldByName(QStringLiteral("EMAIL"))->AsString();
    return enderecos.join(QLatin1Char(';'));
}

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar)
{
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, QString(), Enviar);
}

// True means queued or nothing to do: sending not requested, switched off for the company, or no
// notification parameters. False means a sender or recipient is missing, or the queue call itself
// returned false.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString &Caminho, bool Enviar)
{
    if (!Enviar)
        return true;
    {
        // The switch is read from the parameters of the title's own company, not from the form's
        // Empresa field. No row means the company does not send slips by e-mail, which is no
        // failure.
        auto p = NovaConsulta(QStringLiteral(
            "SELECT 1 FROM NOVRA_FIN.TITULO_RECEBER TR, NOVRA_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = TR.CODIGO_EMPRESA "
            "AND P.ENVIAR_EMAIL_BOLETO = 1 AND TR.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
        p->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(SequencialTitulo);
        p->Open();
        if (p->IsEmpty())
            return true;
    }
    TQuery *d = qryDadosEmail;
    // The query is a shared form member, so it is closed before the parameter changes and reopened
    // for this title.
    d->Close();
    d->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(SequencialTitulo);
    d->Open();
    d->First();
    // Missing parameters are only announced, in the workspace log when that form exists and
    // otherwise in a message box. The result stays true.
    if (d->IsEmpty()) {
        if (F_eDoc)
            F_eDoc->exibirLog(QStringLiteral("Esta empresa não está com parâmetros de Notificação configurados."), clr::clRed);
        else
            MessageBox(QStringLiteral("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados."),
                       QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        return true;
    }
    const QString destinatarios = EmailsFinanceiroEntidade(d->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
    const QString remetente = textoColuna(d, "REMETENTE_DEFAULT");

    TNotificador notificador;
    auto n = std::make_shared<TNotificacoes>();
    // Key and table name together tie the notification to its title.
    n->chave = d->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
    n->tabela = QStringLiteral("NOVRA_FIN.TITULO_RECEBER");
    n->remetente = remetente;
    n->destinatario = destinatarios;
    n->assunto = textoColuna(d, "ASSUNTO");
    n->mensagem = textoColuna(d, "MENSAGEM");
    n->nome = textoColuna(d, "RAZAO_SOCIAL");
    n->codigoEmpresa = d->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    n->idProcesso = d->FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->Value();
    // Relies on TNotificacoes bringing its Entidade along; nothing here creates it.
    n->Entidade->idEntidade = d->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
    TEntidade &e = *n->Entidade;
    e.adicionarTag(QStringLiteral("<EMPRESA_CNPJ>"), textoColuna(d, "EMPRESA_CNPJ"));
    e.adicionarTag(QStringLiteral("<EMPRESA_RAZAO_SOCIAL>"), textoColuna(d, "EMPRESA_RAZAO_SOCIAL"));
    e.adicionarTag(QStringLiteral("<EMPRESA_ENDERECO>"), textoColuna(d, "EMPRESA_ENDERECO"));
    e.adicionarTag(QStringLiteral("<EMPRESA_CEP>"), textoColuna(d, "EMPRESA_CEP"));
    e.adicionarTag(QStringLiteral("<EMPRESA_UF>"), textoColuna(d, "EMPRESA_UF"));
    e.adicionarTag(QStringLiteral("<EMPRESA_CIDADE>"), textoColuna(d, "EMPRESA_CIDADE"));
    e.adicionarTag(QStringLiteral("<CLIENTE_CNPJ>"), textoColuna(d, "CLIENTE_CNPJ"));
    e.adicionarTag(QStringLiteral("<CLIENTE_RAZAO_SOCIAL>"), textoColuna(d, "RAZAO_SOCIAL"));
    // These placeholders concern the customer's whole account, which is not computed here; they
    // are registered with empty text.
    for (const char *vazia : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>", "<CLIENTE_TOTAL_VENCER>",
                              "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>", "<CLIENTE_LIMITE_CREDITO>",
                              "<CLIENTE_SALDO_LIMITE_CREDITO>"})
        e.adicionarTag(QString::fromLatin1(vazia), QString());
    // A title without a due date gives an empty text instead of a formatted zero date.
    TField *vencimento = d->FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    e.adicionarTag(QStringLiteral("<TITULO_DATA_VENCIMENTO>"),
                   vencimento->IsNull() ? QString()
                                        : sys::formatDateTime(sys::formatSettings().ShortDateFormat, vencimento->AsDateTime()));
    e.adicionarTag(QStringLiteral("<TITULO_NUMERO_NOTA>"), textoColuna(d, "NOTA_SAIDA"));

    // A path given by the caller wins over the stored slip. If neither yields a file, the message
    // still goes on, without an attachment and without the LISTA_ANEXO tag.
    const QString caminho = !Caminho.isEmpty() ? Caminho : carregarBoleto(SequencialTitulo);
    if (!caminho.isEmpty()) {
        auto anexo = std::make_shared<TAnexo>();
        const QString nome = QFileInfo(caminho).fileName();
        anexo->nomeArquivo = nome;
        anexo->caminhoArquivo = caminho;
        anexo->tamanhoArquivo = TNotificador::getTamanhoArquivoFormatado(caminho);
        anexo->idEntidade = 0;
        n->ListaAnexos.AddObject(nome, anexo);
        e.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), nome);
    }

    // Checked after trimming, so addresses made of blanks count as missing.
    if (!destinatarios.trimmed().isEmpty() && !remetente.trimmed().isEmpty()) {
        // The list holds this one notification; the shared pointer keeps it alive for both the
        // list and this method.
        TListaNotificacoes lista;
        lista.AddObject(TextoDoValor(n->chave), n);
        return notificador.notificar(lista);
    }
    // The log names the electronic invoice instead of the title. When no related invoice passes
    // both status conditions, number and series stay empty and the messages are still written.
    if (F_eDoc) {
        QString numero, serie;
        auto nf = NovaConsulta(QStringLiteral(
            "SELECT NF.NUMERO_DOCUMENTO, NF.SERIE FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
            "JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND NS.SITUACAO = 'I' "
            "JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND NF.SITUACAO = 'A' "
            "WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
        nf->ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsString(TextoDoValor(SequencialTitulo));
        nf->Open();
        if (!nf->IsEmpty()) {
            numero = nf->Fields(0)->AsString();
            serie = nf->Fields(1)->AsString();
        }
        // The two checks are independent: a title lacking both sender and recipients gets both
        // lines.
        if (remetente.trimmed().isEmpty())
            F_eDoc->exibirLog(QStringLiteral("É necessário informar o email do remetente(Processo Notificação 1) para a NFe ") + numero
                                  + QStringLiteral(" série ") + serie,
                              clr::clRed);
        if (destinatarios.trimmed().isEmpty())
            F_eDoc->exibirLog(QStringLiteral("É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) para a NFe ")
                                  + numero + QStringLiteral(" série ") + serie,
                              clr::clRed);
    }
    return false;
}
