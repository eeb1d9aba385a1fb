#pragma once
// The e-mail queue: e-mails are written into NOVRA.NOTIFICACAO (attachments in
// novra.notificacao_anexo) and another program sends them. TNotificador is the composer of the
// "Notificação" screen without its window: recipients, senders and attachments of a process, the
// checks and the queue writer (notificar), which other parts call without any screen. The screen
// itself is TF_Notify (U_Notify_Form.h).
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <memory>

// An ordered list of named objects (item text and object). Objects are shared: the notifications
// built by the composer share its attachments and the caller's entities.
template <class T>
class TListaNomeada {
public:
    int Count() const { return int(m_items.size()); }
    QString Strings(int i) const { return m_items.at(i).first; }
    std::shared_ptr<T> Objects(int i) const { return m_items.at(i).second; }
    void AddObject(const QString &text, std::shared_ptr<T> object) { m_items.append({text, std::move(object)}); }
    // Case-insensitive, as the lists of names compare; -1 when absent.
    int IndexOf(const QString &text) const
    {
        for (int i = 0; i < m_items.size(); ++i)
            if (m_items[i].first.compare(text, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    void Delete(int i) { m_items.removeAt(i); }
    void Clear() { m_items.clear(); }

private:
    QList<QPair<QString, std::shared_ptr<T>>> m_items;
};

class TTag {
public:
    QVariant variavel;  // the name as written in the texts, such as "<LISTA_ANEXO>"
    QVariant valor;
};

class TEntidade {
public:
    QVariant idEntidade;
    TListaNomeada<TTag> ListaTags;
    void adicionarTag(std::shared_ptr<TTag> tag);
    void adicionarTag(const QVariant &variavel, const QVariant &valor);
};

class TAnexo {
public:
    QVariant nomeArquivo;
    QVariant caminhoArquivo;
    QVariant tamanhoArquivo;  // the size text
    QVariant idEntidade;      // 0: for every recipient
};

class TNotificacoes {
public:
    QVariant chave;
    QVariant tabela;
    QVariant remetente;
    QVariant destinatario;  // addresses separated by ";"
    QVariant assunto;
    QVariant mensagem;
    QVariant nome;
    QVariant codigoEmpresa;
    QVariant idProcesso;
    TListaNomeada<TAnexo> ListaAnexos;
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();
};

using TListaNotificacoes = TListaNomeada<TNotificacoes>;
using TListaEntidades = TListaNomeada<TEntidade>;

// One row of the recipient list.
struct TDestinatario {
    int SELECIONADO = 1;
    QVariant CODIGO_CLIENTE;
    QString RAZAO_SOCIAL;
    QString EMAIL;  // addresses joined by ";"
    QVariant ID_ENTIDADE;
};

class TNotificador {
public:
    virtual ~TNotificador() = default;

    double idProcesso = 0;
    double codigoEmpresa = 0;
    QString vTabela;
    bool ExibeListaAnexos = false;
    TListaNomeada<TAnexo> listaAnexos;
    std::shared_ptr<TListaEntidades> ListaEntidades;  // the caller's

    // What the screen's fields hold.
    QList<TDestinatario> Destinatarios;
    QStringList Remetentes;  // the candidate senders, the default first
    QString Remetente;
    QString Assunto;
    QString Mensagem;

    // What the last notificar could not write: one line per e-mail or attachment.
    QStringList Falhas;

    void gerenciarNotificacoes(double idTipoProcesso, const QString &tabela, std::shared_ptr<TListaEntidades> ListaEntidade,
                               double vCodigoEmpresa, bool vExibiListaAnexos);
    void alimentarGridDestinatario(const TListaEntidades &ListaEntidade);
    // A copy of the attachment, tied to idEntidade (0: every recipient); a file name already
    // attached is refused with a warning.
    bool adicionarAnexo(const TAnexo &anexo, double idEntidade);
    void removerAnexo(const QString &arquivo);
    TListaNotificacoes alimentarListaNotificacoes();
    bool validarListaDeEmail(const TListaNotificacoes &pListaNotificacoes);
    void GravaEmailsEntidade(const TListaNotificacoes &pListaNotificacoes);
    // Queues every e-mail of the list; false when any e-mail or attachment was not written
    // (Falhas says which), the others are still written.
    bool notificar(const TListaNotificacoes &pListaNotificacoes);
    // The send button: true when the screen closes.
    bool Enviar();

    static QString SubstituiVariavelMensagem(const TListaNomeada<TTag> &ListaTags, const QString &mensagemOriginal);
    static QString getTamanhoArquivoFormatado(const QString &Caminho);
    static qint64 TamanhoArquivoBytes(const QString &arquivo);
    // The address type a process takes automatically ("FI", "CP"; empty for the others) and the one
    // it stores new addresses under ("PE" for the others).
    static QString TipoEmailProcesso(double idProcesso);
    static QString TipoEmailGravacao(double idProcesso);
    static QString NomeTipoEmail(const QString &tipo);

protected:
    // The send reads the screen's fields here, once the user has confirmed.
    virtual void LeCamposTela() {}
};

bool EmailValido(const QString &endereco);
